// Text helpers offered to report scripts: replacing text and encoding one URL parameter value.
#pragma once

#include <string>
#include <string_view>

namespace tarn::report {

// Every occurrence of anyStr in base replaced by toStr, left to right, matching case exactly;
// an empty anyStr leaves base unchanged.
std::u16string StringReplace(std::u16string_view base, std::u16string_view anyStr,
                             std::u16string_view toStr);

// Percent-encoded UTF-8 for one URL query value: characters 33..127 are copied except
// * < > # % " { } | \ ^ [ ] `; every other character becomes its UTF-8 bytes as %XX (upper-case
// hex). A surrogate pair is one character; an unpaired surrogate is encoded as U+FFFD.
std::u16string Encoding_UTF8(std::u16string_view text);

}  // namespace tarn::report
