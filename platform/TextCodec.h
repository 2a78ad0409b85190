// Text conversions at the edges: UTF-8 on the wire and in files, UTF-16 inside the programs,
// and the system's narrow ("ANSI") code page for the settings file and narrow paths.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tarn::platform {

// UTF-8 to UTF-16; every invalid sequence becomes U+FFFD, one per maximal ill-formed subpart.
std::u16string utf8ToUtf16(std::string_view utf8);
// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

// A path's text in UTF-8, as errors and messages name files, on every system.
std::string pathToUtf8(const std::filesystem::path& path);

// Each byte becomes the character of the same code (ISO 8859-1).
std::u16string latin1ToUtf16(std::string_view bytes);
// Each character up to U+00FF becomes one byte; every other character becomes '?'.
std::string utf16ToLatin1(std::u16string_view text);

// The name of the narrow code page ("UTF-8", "ISO-8859-6", ...). On Linux the locale's character
// set, except that plain ASCII (the C and POSIX locales) counts as UTF-8 so Persian text survives.
std::string ansiCodePageName();
// UTF-16 to the narrow code page; characters it cannot hold become '?'.
std::string utf16ToAnsi(std::u16string_view text);
// The narrow code page to UTF-16; bytes that do not decode become U+FFFD.
std::u16string ansiToUtf16(std::string_view bytes);

// Pins the narrow code page for tests; an empty name returns to the locale's.
void setAnsiCodePageForTesting(std::string name);

}  // namespace tarn::platform
