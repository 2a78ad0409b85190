// Reads a multipart/form-data body back with Python's email package, an independent parser.
#pragma once

#include <string>
#include <vector>

namespace tarn::net::test {

struct ParsedPart {
    std::string name;            // from Content-Disposition
    std::string mediaType;       // of the part's Content-Type
    std::string charset;         // its charset parameter; "" when none
    std::string transferCoding;  // Content-Transfer-Encoding
    std::string value;           // the decoded bytes
};

// Throws when the body does not parse as multipart/form-data.
std::vector<ParsedPart> parseMultipart(const std::string& contentType, const std::string& body);

}  // namespace tarn::net::test
