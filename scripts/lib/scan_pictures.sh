# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A picture folder of large scans for the scripts that time a drill under slow pictures
# (sourced, never run; after scripts/lib/x_session.sh, for `fail`).
#
#   scan_picture_folder FOLDER SHIPPED WIDTH HEIGHT
#       fills FOLDER with one uncompressed 24-bit bitmap of noise, WIDTH x HEIGHT, under
#       every prompt's name in the SHIPPED picture folder (hard links: one file on the
#       disk), and the shipped marks

# A 32-bit little-endian number as the bytes printf writes.
le32() {
  printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) \
    $(($1 >> 24 & 255))
}

# An uncompressed bottom-up 24-bit bitmap of noise, as a scan or a photo stores it.
write_scan() {
  local file=$1 width=$2 height=$3
  local row_bytes=$(((width * 3 + 3) / 4 * 4))
  local pixel_bytes=$((row_bytes * height))
  # shellcheck disable=SC2059 # the formats are the header's bytes, written as escapes
  {
    # The file header, then BITMAPINFOHEADER: one plane, 24 bits, no compression, 96 dpi.
    printf "BM$(le32 $((54 + pixel_bytes)))$(le32 0)$(le32 54)"
    printf "$(le32 40)$(le32 "$width")$(le32 "$height")\\x01\\x00\\x18\\x00$(le32 0)"
    printf "$(le32 "$pixel_bytes")$(le32 3780)$(le32 3780)$(le32 0)$(le32 0)"
    head -c "$pixel_bytes" /dev/urandom
  } >"$file"
  [[ $(stat -c %s "$file") == $((54 + pixel_bytes)) ]] || fail "the scan was not written whole"
}

scan_picture_folder() {
  local folder=$1 shipped=$2 file name
  mkdir -p "$folder"
  write_scan "$folder/scan.bmp" "$3" "$4"
  for file in "$shipped"/*.bmp; do
    name=$(basename "$file")
    case $name in
      correct.bmp | incorrect.bmp) cp "$file" "$folder/" ;;
      *) ln "$folder/scan.bmp" "$folder/$name" ;;
    esac
  done
  rm "$folder/scan.bmp"
  (($(find "$folder" -name '*.bmp' | wc -l) == 108)) || fail "the picture folder is not whole"
}
