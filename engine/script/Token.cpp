// Name matching and the way tokens are named in syntax errors.
#include "engine/script/Token.h"

#include "engine/value/ScriptObject.h"
#include "platform/TextCodec.h"

namespace tarn::script {

// Reserved words are read as Keyword tokens, so only an Identifier can match. This catches
// unreserved names such as `forward` in any letter case.
bool Token::isName(std::u16string_view name) const {
    return kind == TokenKind::Identifier && sameName(text, name);
}

std::string describeToken(const Token& token) {
    switch (token.kind) {
        case TokenKind::End:
            return "end of file";
        case TokenKind::String:
            return "string constant";
        case TokenKind::Integer:
        case TokenKind::Float:
            return "number";
        case TokenKind::Directive:
            return "'#" + platform::utf16ToUtf8(token.text) + "'";
        case TokenKind::Identifier:
        case TokenKind::Keyword:
        case TokenKind::Symbol:
            break;
    }
    // Identifiers, keywords and symbols leave the switch and are quoted as written, so a `+=`
    // symbol shows as '+='. Literals are named only by their class, never by their text.
    return "'" + platform::utf16ToUtf8(token.text) + "'";
}

}  // namespace tarn::script
