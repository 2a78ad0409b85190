// The multipart/form-data field list that AddFormField fills and http_Post sends.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarn::net {

class FormFields {
public:
    FormFields();  // with a fresh random boundary
    explicit FormFields(std::string boundary);

    // Appends one text/plain part: raw UTF-8 under charset utf-8 and transfer encoding 8bit, or
    // (utf8Mode false) one byte per character, '?' beyond U+00FF, quoted-printable.
    void AddFormField(std::u16string_view name, std::u16string_view value, bool utf8Mode);
    void clear() noexcept;

    // Exact byte count of body(): 0 without fields, else all parts plus the closing line.
    std::int64_t size() const noexcept;
    bool empty() const noexcept { return m_parts.empty(); }
    const std::string& boundary() const noexcept { return m_boundary; }
    std::string contentType() const;  // "multipart/form-data; boundary=..."
    std::string body() const;

private:
    std::string closingLine() const;

    std::string m_boundary;
    std::string m_parts;  // every part so far, each opened by its boundary line
};

}  // namespace tarn::net
