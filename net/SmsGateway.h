// SmsGateway: the client of the SMS web service behind the script function Send_SmsSilent,
// and the process's one instance processSmsGateway.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace tarn::net {

// The result texts of the gateway's codes; keep in step with the table in smsResultText.
inline constexpr std::u16string_view kSmsMessageError =
    u"خطا پیام ارسال ";                                                  // -201, ends with a space
inline constexpr std::u16string_view kSmsLineError = u"خطا شماره خط";    // -202
inline constexpr std::u16string_view kSmsNoCredit = u"نبود شارژ کافی";   // -203
inline constexpr std::u16string_view kSmsUserError = u"خطا رمز کاربری";  // -204
inline constexpr std::u16string_view kSmsSendFailed = u"خطا در ارسال";   // no usable reply

// The gateway's base address as the build fixed it (the path /api/SMSsendList is appended).
std::string defaultSmsBaseUrl();

class SmsGateway {
public:
    explicit SmsGateway(std::string baseUrl = defaultSmsBaseUrl());
    SmsGateway(const SmsGateway&) = delete;
    SmsGateway& operator=(const SmsGateway&) = delete;

    // Posts one message; the mapped reply, or kSmsSendFailed for every failure. Never throws.
    std::u16string sendSms(std::u16string_view LineNumber, std::u16string_view UserName,
                           std::u16string_view Password, std::u16string_view Body,
                           std::u16string_view Receiver, std::u16string_view min1Text,
                           bool isFlash) noexcept;

    // The payload after the marker /"> less the reply's last nine characters, or its code's text.
    static std::u16string smsResultText(std::u16string_view reply);

    const std::string& baseUrl() const noexcept { return m_baseUrl; }
    // Replaces the connect and total limits (kConnectTimeout, kTotalTimeout) for tests.
    void setTimeoutsForTesting(std::chrono::milliseconds connect, std::chrono::milliseconds total);

private:
    std::string m_baseUrl;
    std::chrono::milliseconds m_connectTimeout;
    std::chrono::milliseconds m_totalTimeout;
};

// The process's instance, created with the built-in address on first use.
SmsGateway& processSmsGateway();
// Installs the process's instance (tests point one at a local gateway); empty drops it.
void setProcessSmsGateway(std::unique_ptr<SmsGateway> module);

}  // namespace tarn::net
