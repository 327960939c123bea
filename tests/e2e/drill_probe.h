// Test builds only: reports on stdout what the end-to-end test cannot read off the screen,
// the key the drill expects, where the focus is, which modal box is open, and at the end
// the texts of Label1 to Label7.
#pragma once

#include <QString>
#include <QTimer>

namespace window {
class MainWindow;
}

class DrillProbe {
public:
    explicit DrillProbe(const window::MainWindow& window);
    ~DrillProbe();
    DrillProbe(const DrillProbe&) = delete;
    DrillProbe& operator=(const DrillProbe&) = delete;

private:
    void look();

    const window::MainWindow& window_;
    QTimer poll_;
    int expectedKey_ = 0;
    QString focus_;
    QString modal_;
};
