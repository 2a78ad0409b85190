// The SMS send: one fresh connection per message, the reply mapped to a short result text.
#include "net/SmsGateway.h"

#include <array>
#include <optional>
#include <utility>

#include "net/CurlEasy.h"
#include "net/SmsRequestForm.h"
#include "platform/TextCodec.h"

#ifndef TARN_SMS_BASE_URL
#error "TARN_SMS_BASE_URL must be defined by the build"
#endif

namespace tarn::net {

namespace {

constexpr std::u16string_view kMarker = u"/\">";
constexpr std::size_t kTailLength = 9;     // the reply's closing part after the payload
constexpr std::size_t kMaxCodeLength = 5;  // longer payloads are never codes

struct CodeText {
    long code;
    std::u16string_view text;
};
// Keep in step with the k-texts in SmsGateway.h.
constexpr std::array<CodeText, 4> kCodeTexts{{
    {-201, kSmsMessageError},
    {-202, kSmsLineError},
    {-203, kSmsNoCredit},
    {-204, kSmsUserError},
}};

// Leading blanks, an optional sign and decimal digits; anything else reads as 0.
long integerOrZero(std::u16string_view text) {
    std::size_t i = text.find_first_not_of(u" \t");
    if (i == std::u16string_view::npos) {
        return 0;
    }
    const bool negative = text[i] == u'-';
    if (text[i] == u'-' || text[i] == u'+') {
        ++i;
    }
    if (i == text.size()) {
        return 0;
    }
    long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9') {
            return 0;
        }
        value = value * 10 + (text[i] - u'0');
    }
    return negative ? -value : value;
}

std::optional<std::u16string_view> codeText(long code) {
    for (const CodeText& entry : kCodeTexts) {
        if (entry.code == code) {
            return entry.text;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string defaultSmsBaseUrl() {
    return TARN_SMS_BASE_URL;
}

SmsGateway::SmsGateway(std::string baseUrl)
    : m_baseUrl(std::move(baseUrl)),
      m_connectTimeout(kConnectTimeout),
      m_totalTimeout(kTotalTimeout) {
    if (!m_baseUrl.empty() && m_baseUrl.back() == '/') {
        m_baseUrl.pop_back();
    }
}

std::u16string SmsGateway::sendSms(std::u16string_view LineNumber, std::u16string_view UserName,
                                   std::u16string_view Password, std::u16string_view Body,
                                   std::u16string_view Receiver, std::u16string_view min1Text,
                                   bool isFlash) noexcept {
    try {
        const std::string form = urlEncodeFormLines(
            smsFormLines({LineNumber, UserName, Password, Body, Receiver, min1Text, isFlash}));
        // A client of its own per send: no state is kept and the connection closes with it.
        CurlEasy client;
        client.setTimeouts(m_connectTimeout, m_totalTimeout);
        HttpRequest request;
        request.method = HttpMethod::Post;
        request.url = m_baseUrl + "/api/SMSsendList";
        request.headers = {"Content-Type: application/x-www-form-urlencoded"};
        request.body = form;
        // The form carries the password: it goes to the gateway's address and nowhere else.
        request.followRedirects = false;
        // Byte for byte: only the ASCII marker and payload are read, and the cut counts bytes.
        return smsResultText(platform::latin1ToUtf16(client.perform(request).body));
    } catch (...) {
        return std::u16string(kSmsSendFailed);
    }
}

std::u16string SmsGateway::smsResultText(std::u16string_view reply) {
    const std::size_t marker = reply.find(kMarker);
    if (marker == std::u16string_view::npos) {
        return std::u16string(kSmsSendFailed);
    }
    const std::size_t first = marker + kMarker.size();
    const std::size_t end = reply.size() >= kTailLength ? reply.size() - kTailLength : 0;
    const std::u16string_view payload =
        first < end ? reply.substr(first, end - first) : std::u16string_view();
    if (payload.size() <= kMaxCodeLength) {
        if (const auto text = codeText(integerOrZero(payload))) {
            return std::u16string(*text);
        }
    }
    return std::u16string(payload);
}

void SmsGateway::setTimeoutsForTesting(std::chrono::milliseconds connect,
                                       std::chrono::milliseconds total) {
    m_connectTimeout = connect;
    m_totalTimeout = total;
}

namespace {

// No lock: report runs of one process never overlap.
std::unique_ptr<SmsGateway>& processInstance() {
    static std::unique_ptr<SmsGateway> instance;
    return instance;
}

}  // namespace

SmsGateway& processSmsGateway() {
    std::unique_ptr<SmsGateway>& instance = processInstance();
    if (!instance) {
        instance = std::make_unique<SmsGateway>();
    }
    return *instance;
}

void setProcessSmsGateway(std::unique_ptr<SmsGateway> module) {
    processInstance() = std::move(module);
}

}  // namespace tarn::net
