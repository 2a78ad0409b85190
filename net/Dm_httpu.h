// TDM_Http_Un: the client of the SMS web service behind the script function Send_SmsSilent,
// and the process's one instance DM_Http_Un.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace tarn::net {

// The result texts of the gateway's codes; keep in step with the table in Sms_Result_Text.
inline constexpr std::u16string_view kSmsMessageError =
    u"خطا پیام ارسال ";                                                  // -201, ends with a space
inline constexpr std::u16string_view kSmsLineError = u"خطا شماره خط";    // -202
inline constexpr std::u16string_view kSmsNoCredit = u"نبود شارژ کافی";   // -203
inline constexpr std::u16string_view kSmsUserError = u"خطا رمز کاربری";  // -204
inline constexpr std::u16string_view kSmsSendFailed = u"خطا در ارسال";   // no usable reply

// The gateway's base address as the build fixed it (the path /api/SMSsendList is appended).
std::string defaultSmsBaseUrl();

class TDM_Http_Un {
public:
    explicit TDM_Http_Un(std::string baseUrl = defaultSmsBaseUrl());
    TDM_Http_Un(const TDM_Http_Un&) = delete;
    TDM_Http_Un& operator=(const TDM_Http_Un&) = delete;

    // Posts one message; the mapped reply, or kSmsSendFailed for every failure. Never throws.
    std::u16string Send_Sms(std::u16string_view LineNumber, std::u16string_view UserName,
                            std::u16string_view Password, std::u16string_view Body,
                            std::u16string_view Receiver, std::u16string_view min1Text,
                            bool isFlash) noexcept;

    // The payload after the marker /"> less the reply's last nine characters, or its code's text.
    static std::u16string Sms_Result_Text(std::u16string_view reply);

    const std::string& baseUrl() const noexcept { return m_baseUrl; }
    // Replaces the connect and total limits (kConnectTimeout, kTotalTimeout) for tests.
    void setTimeoutsForTesting(std::chrono::milliseconds connect, std::chrono::milliseconds total);

private:
    std::string m_baseUrl;
    std::chrono::milliseconds m_connectTimeout;
    std::chrono::milliseconds m_totalTimeout;
};

// The process's instance, created with the built-in address on first use.
TDM_Http_Un& DM_Http_Un();
// Installs the process's instance (tests point one at a local gateway); empty drops it.
void setProcessSmsModule(std::unique_ptr<TDM_Http_Un> module);

}  // namespace tarn::net
