// When the program was last changed: the date and time of the commit it was built from
// (yyyy/MM/dd HH:mm:ss), or of the build when there is no git checkout.
#pragma once

#include <string>

namespace drill {

std::string buildStamp();

}  // namespace drill
