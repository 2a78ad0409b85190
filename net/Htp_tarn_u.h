// http_use_tarn: what a report module keeps for the HTTP script functions between calls — its
// own HTTP client, the last response and the form-field list of the next http_Post.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/Dm_http_post_getu.h"
#include "net/FormFields.h"

namespace tarn::net {

class http_use_tarn {
public:
    http_use_tarn();
    ~http_use_tarn();  // frees Htpp_Module, then Form_Fields, then Last_Response
    http_use_tarn(const http_use_tarn&) = delete;
    http_use_tarn& operator=(const http_use_tarn&) = delete;

    // http_get: throws HttpError on failure, leaving Last_Response unchanged.
    std::u16string Get_Url(std::u16string_view url);
    // http_Post: sends Form_Fields and keeps them; "" on failure.
    std::u16string Post_Fields(std::u16string_view url);
    // http_Send_json: throws HttpError on failure, leaving Last_Response unchanged.
    std::u16string Send_Json(std::u16string_view url, std::u16string_view param);

    // ClearFormField: empties the list; returns its size, 0.
    std::int64_t ClearFormField();
    // AddFormField: UTF-8 mode when utf8 is not 0; returns the size of the body so far.
    std::int64_t AddFormField(std::u16string_view field, std::u16string_view value,
                              std::int32_t utf8);

    // Members in the designed order; the report module reaches the client for tests.
    std::unique_ptr<TDataModuleHtpp> Htpp_Module;
    std::u16string Last_Response;
    std::unique_ptr<FormFields> Form_Fields;
};

}  // namespace tarn::net
