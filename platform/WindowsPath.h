// Paths given in Windows form ("C:\Tarn6\A1", a folder joined with "\raz.dat", "\\server\share")
// reach the Linux file system the way Wine's programs reach it: through the drives of the Wine
// prefix and without regard to letter case.
#pragma once

#include <filesystem>
#include <string_view>

namespace tarn::platform {

// Maps a whole joined path to the native file system; every path that comes from the settings
// file or a script goes through here before it meets the file system. On Linux:
// - every backslash becomes a slash;
// - a leading drive letter "X:" is looked up as "$WINEPREFIX/dosdevices/x:" (else
//   "~/.wine/dosdevices/x:"), and "\\server\share\..." as ".../dosdevices/unc/server/share/...";
// - each component after the drive (or the root) is taken by its exact name when that exists,
//   else by the first name in its folder (in byte order) that equals it without regard to
//   case, by simple case folding; a component with no such name is kept as written.
// On Windows the path is used as given.
std::filesystem::path toNativePath(std::u16string_view path);
std::filesystem::path toNativePath(std::string_view utf8Path);

}  // namespace tarn::platform
