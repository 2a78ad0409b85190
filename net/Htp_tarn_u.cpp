// The operations of http_use_tarn: each request stores its result in Last_Response.
#include "net/Htp_tarn_u.h"

namespace tarn::net {

http_use_tarn::http_use_tarn()
    : Htpp_Module(std::make_unique<TDataModuleHtpp>()),
      Form_Fields(std::make_unique<FormFields>()) {}

http_use_tarn::~http_use_tarn() {
    // The designed order, not the reverse of declaration that members would give.
    Htpp_Module.reset();
    Form_Fields.reset();
    Last_Response.clear();
}

std::u16string http_use_tarn::Get_Url(std::u16string_view url) {
    Last_Response = Htpp_Module->Get_Text(url);
    return Last_Response;
}

std::u16string http_use_tarn::Post_Fields(std::u16string_view url) {
    Last_Response = Htpp_Module->Post_Form(url, *Form_Fields);
    return Last_Response;
}

std::u16string http_use_tarn::Send_Json(std::u16string_view url, std::u16string_view param) {
    Last_Response = Htpp_Module->Post_Json(url, param);
    return Last_Response;
}

std::int64_t http_use_tarn::ClearFormField() {
    Form_Fields->clear();
    return Form_Fields->size();
}

std::int64_t http_use_tarn::AddFormField(std::u16string_view field, std::u16string_view value,
                                         std::int32_t utf8) {
    Form_Fields->AddFormField(field, value, utf8 != 0);
    return Form_Fields->size();
}

}  // namespace tarn::net
