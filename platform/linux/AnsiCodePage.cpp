// The narrow code page on Linux: the locale's character set through iconv; the C and POSIX
// locales (plain ASCII, common for services) count as UTF-8 so Persian settings survive.
#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <clocale>
#include <mutex>
#include <string>

#include "platform/TextCodec.h"

namespace tarn::platform {
namespace {

std::mutex g_mutex;
std::string g_pinned;

std::string localeCodeset() {
    // The programs never call setlocale; read the environment's locale once for its codeset.
    static const std::string codeset = [] {
        locale_t loc = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
        if (loc == static_cast<locale_t>(nullptr)) {
            return std::string("UTF-8");
        }
        std::string name = nl_langinfo_l(CODESET, loc);
        freelocale(loc);
        if (name.empty() || name == "ANSI_X3.4-1968" || name == "ASCII" || name == "US-ASCII") {
            return std::string("UTF-8");
        }
        return name;
    }();
    return codeset;
}

bool isUtf8(const std::string& name) {
    return name == "UTF-8" || name == "utf8" || name == "UTF8";
}

// Converts with iconv; `replacement` stands for every input unit that does not convert.
std::string convert(const char* to, const char* from, std::string_view input, int unitSize,
                    std::string_view replacement) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return std::string(replacement);
    }
    std::string out;
    out.resize(input.size() * 4 + 16);
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    std::size_t used = 0;
    while (inLeft > 0) {
        char* outPtr = out.data() + used;
        std::size_t outLeft = out.size() - used;
        const std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        used = out.size() - outLeft;
        if (rc != static_cast<std::size_t>(-1)) {
            break;
        }
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
        } else {  // EILSEQ or EINVAL: replace one unit and go on
            out.resize(std::max(out.size(), used + replacement.size() + 16));
            out.replace(used, replacement.size(), replacement);
            used += replacement.size();
            const std::size_t skip = std::min<std::size_t>(unitSize, inLeft);
            in += skip;
            inLeft -= skip;
        }
    }
    iconv_close(cd);
    out.resize(used);
    return out;
}

}  // namespace

std::string ansiCodePageName() {
    std::lock_guard lock(g_mutex);
    return g_pinned.empty() ? localeCodeset() : g_pinned;
}

void setAnsiCodePageForTesting(std::string name) {
    std::lock_guard lock(g_mutex);
    g_pinned = std::move(name);
}

std::string utf16ToAnsi(std::u16string_view text) {
    const std::string page = ansiCodePageName();
    if (isUtf8(page)) {
        return utf16ToUtf8(text);
    }
    // Through UTF-32 so that each character that does not convert becomes exactly one '?'.
    std::string utf32;
    const std::u16string_view view = text;
    for (std::size_t i = 0; i < view.size(); ++i) {
        char32_t cp = view[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < view.size() && view[i + 1] >= 0xDC00 &&
            view[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (view[++i] - 0xDC00);
        }
        for (int shift = 0; shift < 32; shift += 8) {
            utf32.push_back(static_cast<char>(cp >> shift));
        }
    }
    return convert(page.c_str(), "UTF-32LE", utf32, 4, "?");
}

std::u16string ansiToUtf16(std::string_view bytes) {
    const std::string page = ansiCodePageName();
    if (isUtf8(page)) {
        return utf8ToUtf16(bytes);
    }
    return utf8ToUtf16(convert("UTF-8", page.c_str(), bytes, 1, "\xEF\xBF\xBD"));
}

}  // namespace tarn::platform
