// The report engine's failures in the user's language. The engine words its errors in English
// (it links no Qt); the windows show them through a table of the engine's messages whose
// variable parts (names, tokens, numbers) are kept, and name the file, line and column around
// them.
#pragma once

#include <QObject>
#include <QString>
#include <string_view>

namespace tarn::ui {

class EngineMessages final : public QObject {
    Q_OBJECT

public:
    // Which line a place counts: the report file's own, or its script's.
    enum class LineOf { File, Script };

    // The engine's message in the user's language: a message the table knows, with its variable
    // parts in place (those the table knows in turn translated too); "Memo1: message" with the
    // message translated; any other message as it is.
    static QString translated(std::string_view message);

    // "rep1.fr3, script line 6, column 20: message" in the user's language, the line and column
    // left out where unknown (0). In a right-to-left language the file name, the numbers and the
    // message are isolated (U+2068 ... U+2069), so that a Latin file name and the digits do not
    // turn the sentence around, and a right-to-left mark (U+200F) starts it, as it starts a
    // translated message; numbers are in the locale's digits.
    static QString placed(const QString& file, LineOf lineOf, int line, int column,
                          const QString& message);

private:
    // translated() without the mark that starts a translated sentence right to left.
    static QString translatedPart(std::string_view message);
};

}  // namespace tarn::ui
