// ScriptHttpSession: what a report module keeps for the HTTP script functions between calls — its
// own HTTP client, the last response and the form-field list of the next http_Post.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/FormFields.h"
#include "net/HttpClient.h"

namespace tarn::net {

class ScriptHttpSession {
public:
    ScriptHttpSession();
    ~ScriptHttpSession();  // frees client, then formFields, then lastResponse
    ScriptHttpSession(const ScriptHttpSession&) = delete;
    ScriptHttpSession& operator=(const ScriptHttpSession&) = delete;

    // http_get: throws HttpError on failure, leaving lastResponse unchanged.
    std::u16string getUrl(std::u16string_view url);
    // http_Post: sends formFields and keeps them; "" on failure.
    std::u16string postFields(std::u16string_view url);
    // http_Send_json: throws HttpError on failure, leaving lastResponse unchanged.
    std::u16string sendJson(std::u16string_view url, std::u16string_view param);

    // ClearFormField: empties the list; returns its size, 0.
    std::int64_t ClearFormField();
    // AddFormField: UTF-8 mode when utf8 is not 0; returns the size of the body so far.
    std::int64_t AddFormField(std::u16string_view field, std::u16string_view value,
                              std::int32_t utf8);

    // The client is created first and destroyed last; the report module reaches it for tests.
    std::unique_ptr<HttpClient> client;
    std::u16string lastResponse;
    std::unique_ptr<FormFields> formFields;
};

}  // namespace tarn::net
