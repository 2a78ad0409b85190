// Runs Debian's Python on the body and reads one hex-encoded line per part back.
#include "MultipartParser.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "fakes/CommandOutput.h"
#include "fakes/TempFolder.h"

namespace tarn::net::test {

namespace {

// The script puts a Content-Type header carrying the boundary in front of the body so the email
// package sees a complete MIME message. Any defect, in the message or in one part, makes it exit
// non-zero. Each part prints five hex words: name, media type, charset, transfer coding and
// decoded payload.
constexpr const char* kScript = R"(
import sys, email, email.policy
raw = open(sys.argv[1], 'rb').read()
head = b'Content-Type: ' + sys.argv[2].encode() + b'\r\nMIME-Version: 1.0\r\n\r\n'
msg = email.message_from_bytes(head + raw, policy=email.policy.HTTP)
if not msg.is_multipart() or msg.defects:
    sys.exit('not a clean multipart body: %r' % (msg.defects,))
for part in msg.iter_parts():
    if part.defects:
        sys.exit('part defects: %r' % (part.defects,))
    fields = [part.get_param('name', header='content-disposition') or '',
              part.get_content_type(), part.get_content_charset() or '',
              part.get('content-transfer-encoding', '')]
    print(' '.join('x' + f.encode().hex() for f in fields), 'x' + part.get_payload(decode=True).hex())
)";

// Each field is written as 'x' and its hex digits, so an empty field is still a word.
std::string fromHex(const std::string& word) {
    // Drops the leading 'x', so "x" alone gives "".
    const std::string hex = word.substr(1);
    std::string out;
    // Two hex digits make one byte; for example, "x6162" gives "ab".
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return out;
}

}  // namespace

std::vector<ParsedPart> parseMultipart(const std::string& contentType, const std::string& body) {
    const fakes::TempFolder dir;
    const auto script = dir.path() / "parse.py";
    const auto input = dir.path() / "body.bin";
    std::ofstream(script) << kScript;
    // Binary mode writes CR LF pairs unchanged.
    std::ofstream(input, std::ios::binary) << body;
    const std::string command =
        "/usr/bin/python3 '" + script.string() + "' '" + input.string() + "' '" + contentType + "'";
    const fakes::CommandOutput run = fakes::runCommand(command);
    // A non-zero exit covers both a parse defect and python3 failing to run.
    if (run.exitCode != 0) {
        throw std::runtime_error("the multipart body does not parse");
    }
    std::vector<ParsedPart> parts;
    std::istringstream lines(run.output);
    // Reads five words per line and stops at the end of the output or at a short line.
    for (std::string name, type, charset, coding, value;
         lines >> name >> type >> charset >> coding >> value;) {
        parts.push_back(
            {fromHex(name), fromHex(type), fromHex(charset), fromHex(coding), fromHex(value)});
    }
    return parts;
}

}  // namespace tarn::net::test
