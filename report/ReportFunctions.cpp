// The script function table and its dispatch.
#include "report/ReportFunctions.h"

#include <stdexcept>
#include <string>

#include "net/ScriptHttpSession.h"
#include "net/SmsGateway.h"
#include "platform/CaseMapping.h"
#include "platform/TextCodec.h"
#include "report/AccountingData.h"
#include "report/HostTextFunctions.h"
#include "report/JalaliCalendar.h"

namespace tarn::report {

using script::Value;

namespace {

// The argument at a position, or an error when the call did not supply it.
const Value& argument(std::span<const Value> args, std::size_t position) {
    // Positions count from zero while the message counts from one, so a call with no arguments to
    // a one-argument function throws "argument 1 is missing", which the dispatch turns into
    // "Error".
    if (position >= args.size()) {
        throw std::invalid_argument("argument " + std::to_string(position + 1) + " is missing");
    }
    return args[position];
}

// Any exception from the value's text conversion leaves through here to the dispatch's catch,
// before the operation has acted.
std::u16string text(std::span<const Value> args, std::size_t position) {
    return argument(args, position).toText();
}

std::int32_t integer(std::span<const Value> args, std::size_t position) {
    return argument(args, position).toInt32();
}

// Each operation converts all its arguments, in position order, before it acts: a call with an
// argument that does not convert changes nothing.

Value isUpdate(ScriptFunctionState&, std::span<const Value> args) {
    // The script declares Is_Update as Integer, so its result is handed back as a 32-bit integer
    // value.
    return Value(std::int32_t{Is_Update(text(args, 0))});
}

// All five arguments are converted into locals before Load_Data runs. A call with only four
// arguments throws at text(args, 4) and leaves the sum table untouched. dateBoundOfText turns each
// date text into a range bound.
Value loadData(ScriptFunctionState& state, std::span<const Value> args) {
    const std::u16string path = text(args, 0);
    const std::int32_t shs = integer(args, 1);
    const std::int32_t kal = integer(args, 2);
    const std::u16string from = text(args, 3);
    const std::u16string to = text(args, 4);
    return Value(Load_Data(state.sums, path, shs, kal, dateBoundOfText(from), dateBoundOfText(to)));
}

// By the function's description, d picks the period: 0 before the dates, 1 inside them, 2 after
// them. An empty result from Get_Data answers the integer 0 rather than a double.
Value getData(ScriptFunctionState& state, std::span<const Value> args) {
    const std::int32_t d = integer(args, 0);
    const std::int32_t id = integer(args, 1);
    const auto total = Get_Data(state.sums, d, id);
    return total ? Value(*total) : Value(std::int32_t{0});
}

Value sendSms(ScriptFunctionState&, std::span<const Value> args) {
    const std::u16string line = text(args, 0);
    const std::u16string user = text(args, 1);
    const std::u16string password = text(args, 2);
    const std::u16string body = text(args, 3);
    const std::u16string receiver = text(args, 4);
    // The gateway takes the minutes as decimal text, so an integer argument of 7 is passed on as
    // u"7".
    const std::u16string minutes = platform::utf8ToUtf16(std::to_string(integer(args, 5)));
    // The script declares is_flash as Integer, but it is read through the value's boolean
    // conversion.
    const bool flash = argument(args, 6).toBoolean();
    return Value(
        net::processSmsGateway().sendSms(line, user, password, body, receiver, minutes, flash));
}

Value httpGet(ScriptFunctionState& state, std::span<const Value> args) {
    return Value(state.http.getUrl(text(args, 0)));
}

Value encodingUtf8(ScriptFunctionState&, std::span<const Value> args) {
    return Value(Encoding_UTF8(text(args, 0)));
}

Value stringReplace(ScriptFunctionState&, std::span<const Value> args) {
    const std::u16string base = text(args, 0);
    const std::u16string anyStr = text(args, 1);
    const std::u16string toStr = text(args, 2);
    return Value(StringReplace(base, anyStr, toStr));
}

Value httpSendJson(ScriptFunctionState& state, std::span<const Value> args) {
    const std::u16string url = text(args, 0);
    const std::u16string param = text(args, 1);
    return Value(state.http.sendJson(url, param));
}

// Takes no arguments; any that the script passes are neither converted nor used.
Value clearFormField(ScriptFunctionState& state, std::span<const Value>) {
    return Value(state.http.ClearFormField());
}

// By the description, 1 means UTF-8 and 0 means ASCII. Any nonzero value counts as UTF-8 here.
Value addFormField(ScriptFunctionState& state, std::span<const Value> args) {
    const std::u16string field = text(args, 0);
    const std::u16string value = text(args, 1);
    const std::int32_t utf8 = integer(args, 2);
    return Value(state.http.AddFormField(field, value, utf8 != 0));
}

// Posts the form fields collected on the same session, so scripts call ClearFormField, then
// AddFormField for each field, then http_Post.
Value httpPost(ScriptFunctionState& state, std::span<const Value> args) {
    return Value(state.http.postFields(text(args, 0)));
}

Value gregorianToJalali(ScriptFunctionState&, std::span<const Value> args) {
    return Value(Dat_m_sh(text(args, 0)));
}

Value jalaliToGregorian(ScriptFunctionState&, std::span<const Value> args) {
    return Value(DAT_S_MI(text(args, 0)));
}

}  // namespace

// Keep in step with the list in the report author's guide.
const std::array<ScriptFunction, 15> kScriptFunctions{{
    {u"IS_UPDATE", u"function Is_Update(path:String;): Integer;", u"Chek Update raz", isUpdate},
    {u"LOAD_DATA", u"function Load_Data(path:String;shs,kal:Integer;as_dat,ta_dat:String): String;",
     u"Laad Tarn All Data", loadData},
    {u"GET_DATA", u"function Get_Data(d,id:Integer): double;",
     u"Get SUM atf  [d=0 befor dat]   [d=1 in dat]   [d=2 after dat]", getData},
    {u"SEND_SMSSILENT",
     u"function Send_SmsSilent(LineNumber,UserName,Password,Body,Receiver:String;min_tim,"
     u"is_flash:Integer): String;",
     u"ارسال پیامک", sendSms},
    {u"HTTP_GET", u"function http_get(url: String): String;", u"call http:// with GET", httpGet},
    {u"ENCODING_UTF8", u"function Encoding_UTF8(text: String): String;", u"UTF_8 Convert",
     encodingUtf8},
    {u"STRINGREPLACE", u"function StringReplace(base,any_str,to_str:String): String;",
     u"جایگزینی متن", stringReplace},
    {u"HTTP_SEND_JSON", u"function http_Send_json(url,Param: String): String;",
     u"call http:// jsone", httpSendJson},
    {u"CLEARFORMFIELD", u"function ClearFormField(): String;", u"Clear Data For Post",
     clearFormField},
    {u"ADDFORMFIELD", u"function AddFormField(Field,Value:String;Utf8:Integer): String;",
     u"Add  Data For Post   1=UTF8  0=ASCII", addFormField},
    {u"HTTP_POST", u"function http_Post(url: String): String;",
     u"call http:// with POST   With Data", httpPost},
    {u"DAY_TO_DATE", u"function Day_To_Date(day:Integer;dat:String): String;",
     u"اضافه نمودن روز به تاریخ", nullptr},
    {u"DAT_M_SH", u"function Dat_m_sh(Txt_dat:String): String;", u"تاریخ میلادی به شمسی",
     gregorianToJalali},
    {u"DAT_S_MI", u"function DAT_S_MI(Txt_dat:String): String;", u"تاریخ شمسی به میلادی",
     jalaliToGregorian},
    {u"DATE_TARN", u"function Date_tarn(dat:Integer): String;", u"تاریخ", nullptr},
}};

// The name is compared after upper-casing, so "load_data" and "Load_Data" both reach LOAD_DATA.
Value dispatchScriptFunction(ScriptFunctionState& state, std::u16string_view methodName,
                             std::span<const Value> args) {
    try {
        // Matched as the locale-aware upper-casing (AnsiUpperCase) would match it.
        const std::u16string name = platform::unicodeUpper(methodName);
        // A linear search over the table in registration order; the first entry whose name matches
        // handles the call.
        for (const ScriptFunction& function : kScriptFunctions) {
            if (function.upperName == name) {
                // DAY_TO_DATE and DATE_TARN have no operation, so they answer "" and their
                // arguments are never converted.
                return function.operation ? function.operation(state, args) : Value(u"");
            }
        }
        // An unknown name is not a failure, so it answers "" rather than "Error".
        return Value(u"");  // any other name
    } catch (...) {
        // No script function raises an error into the script: a failed call answers "Error".
        return Value(u"Error");
    }
}

}  // namespace tarn::report
