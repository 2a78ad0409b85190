// Writes a document as a report file.
#include "engine/report/Fr3Writer.h"

#include "engine/report/ReportError.h"
#include "platform/FileReplacement.h"
#include "platform/TextCodec.h"

namespace tarn::engine {
namespace {

// Each element ends with CR LF.
constexpr std::string_view kEol = "\r\n";

// Escapes the way the original designer does, so files diff cleanly against its own.
void appendEscaped(std::string& out, std::u16string_view text, bool attribute) {
    // The text is escaped byte by byte in UTF-8. The unsigned cast below keeps the bytes of
    // multibyte characters, which are negative as `char` where `char` is signed.
    for (char c : platform::utf16ToUtf8(text)) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                // XML readers turn raw line breaks and tabs in attribute values into spaces, so
                // those are written as references in attributes only. CR is always a reference,
                // because readers turn a raw CR LF into LF.
                out += attribute ? "&#34;" : "\"";
                break;
            case '\r':
                out += "&#13;";
                break;
            case '\n':
                out += attribute ? "&#10;" : "\n";
                break;
            case '\t':
                out += attribute ? "&#9;" : "\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    // Not allowed in XML 1.0 even as a reference; dropped like the designer does.
                    break;
                }
                out.push_back(c);
        }
    }
}

// Attributes are written in the order the object holds them. An element with neither content nor
// children is self-closed.
void writeObject(std::string& out, const ReportObject& object) {
    auto name = platform::utf16ToUtf8(object.className());
    out += '<';
    out += name;
    for (const auto& a : object.attributes()) {
        out += ' ';
        out += platform::utf16ToUtf8(a.name);
        out += "=\"";
        appendEscaped(out, a.value, true);
        out += '"';
    }
    if (object.children().empty() && object.content().empty()) {
        out += "/>";
        out += kEol;
        return;
    }
    out += '>';
    appendEscaped(out, object.content(), false);
    // Content comes before the children, matching the reader, which joins all text of an element
    // into one content.
    if (!object.children().empty()) {
        // A line break after character data would become part of it when read again.
        if (object.content().empty()) {
            // This break is written only when there is no content. The reader drops content that
            // is only white space, so this line break does not survive a round trip as data.
            out += kEol;
        }
        for (const auto& c : object.children()) {
            writeObject(out, *c);
        }
    }
    // The closing tag follows the last child's CR LF, or directly follows the content.
    out += "</" + name + ">";
    out += kEol;
}

}  // namespace

std::string writeFr3(const ReportDocument& document) {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>";
    out += kEol;
    writeObject(out, document.root());
    return out;
}

void writeFr3File(const ReportDocument& document, const std::filesystem::path& path) {
    auto bytes = writeFr3(document);
    // Only a failure in the write step says "write". A failure in any other step reports the
    // replacement as failed, with the system message.
    const auto failure = platform::replaceFileContents(path, bytes);
    if (failure.error) {
        throw ReportError((failure.step == platform::ReplacementStep::write
                               ? "cannot write the report file: "
                               : "cannot replace the report file: ") +
                              failure.error.message(),
                          platform::pathToUtf8(path), 1, 1);
    }
}

}  // namespace tarn::engine
