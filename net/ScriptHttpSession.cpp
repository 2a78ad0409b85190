// The operations of ScriptHttpSession: each request stores its result in lastResponse.
#include "net/ScriptHttpSession.h"

namespace tarn::net {

// Both pointers are filled here, and the methods below dereference them without checking.
ScriptHttpSession::ScriptHttpSession()
    : client(std::make_unique<HttpClient>()), formFields(std::make_unique<FormFields>()) {}

ScriptHttpSession::~ScriptHttpSession() = default;

std::u16string ScriptHttpSession::getUrl(std::u16string_view url) {
    // If getText throws, the assignment never runs, so lastResponse keeps the earlier reply; on
    // success the same text is both stored and returned.
    lastResponse = client->getText(url);
    return lastResponse;
}

std::u16string ScriptHttpSession::postFields(std::u16string_view url) {
    // Nothing here clears the list, so the same fields go with every later post until
    // ClearFormField.
    lastResponse = client->postForm(url, *formFields);
    return lastResponse;
}

std::u16string ScriptHttpSession::sendJson(std::u16string_view url, std::u16string_view param) {
    lastResponse = client->postJson(url, param);
    return lastResponse;
}

std::int64_t ScriptHttpSession::ClearFormField() {
    formFields->clear();
    return formFields->size();
}

std::int64_t ScriptHttpSession::AddFormField(std::u16string_view field, std::u16string_view value,
                                             std::int32_t utf8) {
    // The script's integer flag becomes a bool: any nonzero value, not only 1, selects UTF-8 mode.
    formFields->AddFormField(field, value, utf8 != 0);
    return formFields->size();
}

}  // namespace tarn::net
