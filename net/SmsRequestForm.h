// The SMS send request: its seven form lines and their application/x-www-form-urlencoded body.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarn::net {

struct SmsMessage {
    std::u16string_view lineNumber;
    std::u16string_view userName;
    std::u16string_view password;
    std::u16string_view body;
    std::u16string_view receiver;
    std::u16string_view min1Text;
    bool isFlash = false;
};

// The gateway's seven "name=value" lines in order; a blank body is sent as "message=.".
std::vector<std::u16string> smsFormLines(const SmsMessage& message);

// Each line split at its first '=', name and value encoded apart (letters, digits and *-._
// kept, space as '+', all else as %XX of its UTF-8 bytes), pairs joined by '&'.
std::string urlEncodeFormLines(const std::vector<std::u16string>& lines);

}  // namespace tarn::net
