// The script function table and its dispatch.
#include "report/ReportFunctions.h"

#include <stdexcept>
#include <string>

#include "net/SmsGateway.h"
#include "net/ScriptHttpSession.h"
#include "platform/TextCodec.h"
#include "report/AccountingData.h"
#include "report/JalaliCalendar.h"
#include "report/HostTextFunctions.h"

namespace tarn::report {

using script::Value;

// Keep in step with the dispatch below and with the list in the report author's guide.
const std::array<ScriptFunctionDeclaration, 15> kScriptFunctions{{
    {u"function Is_Update(path:String;): Integer;", u"Chek Update raz"},
    {u"function Load_Data(path:String;shs,kal:Integer;as_dat,ta_dat:String): String;",
     u"Laad Tarn All Data"},
    {u"function Get_Data(d,id:Integer): double;",
     u"Get SUM atf  [d=0 befor dat]   [d=1 in dat]   [d=2 after dat]"},
    {u"function Send_SmsSilent(LineNumber,UserName,Password,Body,Receiver:String;min_tim,"
     u"is_flash:Integer): String;",
     u"ارسال پیامک"},
    {u"function http_get(url: String): String;", u"call http:// with GET"},
    {u"function Encoding_UTF8(text: String): String;", u"UTF_8 Convert"},
    {u"function StringReplace(base,any_str,to_str:String): String;", u"جایگزینی متن"},
    {u"function http_Send_json(url,Param: String): String;", u"call http:// jsone"},
    {u"function ClearFormField(): String;", u"Clear Data For Post"},
    {u"function AddFormField(Field,Value:String;Utf8:Integer): String;",
     u"Add  Data For Post   1=UTF8  0=ASCII"},
    {u"function http_Post(url: String): String;", u"call http:// with POST   With Data"},
    {u"function Day_To_Date(day:Integer;dat:String): String;", u"اضافه نمودن روز به تاریخ"},
    {u"function Dat_m_sh(Txt_dat:String): String;", u"تاریخ میلادی به شمسی"},
    {u"function DAT_S_MI(Txt_dat:String): String;", u"تاریخ شمسی به میلادی"},
    {u"function Date_tarn(dat:Integer): String;", u"تاریخ"},
}};

namespace {

// The argument at a position, or an error when the call did not supply it.
const Value& argument(std::span<const Value> args, std::size_t position) {
    if (position >= args.size())
        throw std::invalid_argument("argument " + std::to_string(position + 1) + " is missing");
    return args[position];
}

std::u16string text(std::span<const Value> args, std::size_t position) {
    return argument(args, position).toText();
}

std::int32_t integer(std::span<const Value> args, std::size_t position) {
    return argument(args, position).toInt32();
}

std::u16string upperCased(std::u16string_view name) {
    std::u16string upper(name);
    for (char16_t& c : upper)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
    return upper;
}

PackedJalaliDate boundDate(const std::u16string& text) {
    return text.empty() ? PackedJalaliDate{0} : Parse_Sh_Date(text);
}

Value loadData(ScriptFunctionState& state, std::span<const Value> args) {
    const std::u16string path = text(args, 0);
    const std::int32_t shs = integer(args, 1);
    const std::int32_t kal = integer(args, 2);
    const std::u16string from = text(args, 3);
    const std::u16string to = text(args, 4);
    return Value(Load_Data(state.sums, path, shs, kal, boundDate(from), boundDate(to)));
}

Value getData(ScriptFunctionState& state, std::span<const Value> args) {
    const std::int32_t d = integer(args, 0);
    const std::int32_t id = integer(args, 1);
    const auto total = Get_Data(state.sums, d, id);
    return total ? Value(*total) : Value(std::int32_t{0});
}

Value sendSms(std::span<const Value> args) {
    const std::u16string line = text(args, 0);
    const std::u16string user = text(args, 1);
    const std::u16string password = text(args, 2);
    const std::u16string body = text(args, 3);
    const std::u16string receiver = text(args, 4);
    const std::u16string minutes = platform::utf8ToUtf16(std::to_string(integer(args, 5)));
    const bool flash = argument(args, 6).toBoolean();
    return Value(net::processSmsGateway().sendSms(line, user, password, body, receiver, minutes, flash));
}

Value addFormField(ScriptFunctionState& state, std::span<const Value> args) {
    const std::u16string field = text(args, 0);
    const std::u16string value = text(args, 1);
    const std::int32_t utf8 = integer(args, 2);
    return Value(state.http.AddFormField(field, value, utf8 != 0));
}

Value httpSendJson(ScriptFunctionState& state, std::span<const Value> args) {
    const std::u16string url = text(args, 0);
    const std::u16string param = text(args, 1);
    return Value(state.http.sendJson(url, param));
}

Value stringReplace(std::span<const Value> args) {
    const std::u16string base = text(args, 0);
    const std::u16string anyStr = text(args, 1);
    const std::u16string toStr = text(args, 2);
    return Value(StringReplace(base, anyStr, toStr));
}

Value dispatch(ScriptFunctionState& state, const std::u16string& name,
               std::span<const Value> args) {
    if (name == u"CLEARFORMFIELD")
        return Value(state.http.ClearFormField());
    if (name == u"ADDFORMFIELD")
        return addFormField(state, args);
    if (name == u"HTTP_POST")
        return Value(state.http.postFields(text(args, 0)));
    if (name == u"ENCODING_UTF8")
        return Value(Encoding_UTF8(text(args, 0)));
    if (name == u"HTTP_SEND_JSON")
        return httpSendJson(state, args);
    if (name == u"HTTP_GET")
        return Value(state.http.getUrl(text(args, 0)));
    if (name == u"STRINGREPLACE")
        return stringReplace(args);
    if (name == u"DAT_M_SH")
        return Value(Dat_m_sh(text(args, 0)));
    if (name == u"DAT_S_MI")
        return Value(DAT_S_MI(text(args, 0)));
    if (name == u"IS_UPDATE")
        return Value(std::int32_t{Is_Update(text(args, 0))});
    if (name == u"LOAD_DATA")
        return loadData(state, args);
    if (name == u"GET_DATA")
        return getData(state, args);
    if (name == u"SEND_SMSSILENT")
        return sendSms(args);
    return Value(u"");  // Day_To_Date, Date_tarn and every other name
}

}  // namespace

Value dispatchScriptFunction(ScriptFunctionState& state, std::u16string_view methodName,
                             std::span<const Value> args) {
    try {
        return dispatch(state, upperCased(methodName), args);
    } catch (...) {
        // No script function raises an error into the script: a failed call answers "Error".
        return Value(u"Error");
    }
}

}  // namespace tarn::report
