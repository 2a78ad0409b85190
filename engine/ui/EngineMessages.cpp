// The table of the engine's messages and the wording of the place they happened at.
#include "engine/ui/EngineMessages.h"

#include <QRegularExpression>
#include <array>
#include <vector>

#include "engine/ui/LocaleNumber.h"
#include "engine/ui/UiTranslation.h"

namespace tarn::ui {
namespace {

// One table entry: the compiled English pattern, and the same literal that tr() needs to find its
// translation.
struct Pattern {
    QRegularExpression english;  // the message with each %N as a group
    const char* source;          // the text of the translation
};

// "Unknown identifier '%1'" as an expression that takes the name out of any such message.
QRegularExpression patternOf(const char* source) {
    // Splits on each %N, escapes the literal pieces, and joins them with lazy groups, anchored at
    // both ends so the whole message must match; "Expected %1 but found %2" becomes ^Expected
    // (.+?) but found (.+?)$, and a message without %N becomes an exact-text pattern.
    const QStringList pieces =
        QString::fromLatin1(source).split(QRegularExpression(QStringLiteral("%\\d")));
    QStringList escaped;
    for (const QString& piece : pieces) {
        escaped.append(QRegularExpression::escape(piece));
    }
    return QRegularExpression(QLatin1Char('^') + escaped.join(QStringLiteral("(.+?)")) +
                              QLatin1Char('$'));
}

// The parts put in at once, so that a part that reads "%2" stays as it is.
QString withParts(const QString& sentence, const QStringList& parts) {
    // The table's sentences hold at most three placeholders, so three is the largest case; the
    // multi-argument arg() fills every %N in one pass.
    switch (parts.size()) {
        case 0:
            return sentence;
        case 1:
            return sentence.arg(parts[0]);
        case 2:
            return sentence.arg(parts[0], parts[1]);
        default:
            return sentence.arg(parts[0], parts[1], parts[2]);
    }
}

}  // namespace

// Keep in step with the engine's messages (engine/script, engine/value, engine/report): the
// more particular of two that both match comes first.
QString EngineMessages::translated(std::string_view message) {
    // When translatedPart leaves the text as it was, the message goes back unmarked. That happens
    // for an unknown message, or for one whose translation reads the same as the English. Only
    // changed text goes through UiTranslation::sentence.
    const QString result = translatedPart(message);
    if (result == QString::fromUtf8(message.data(), qsizetype(message.size()))) {
        return result;
    }
    return UiTranslation::sentence(result);
}

// Each captured part is translated in turn by calling this function again. The recursion ends
// because a part is always shorter than its message. A part is the text inside a pattern's
// literals, or the text after a name and ": ".
QString EngineMessages::translatedPart(std::string_view message) {
    // The first matching entry wins, so order matters. "...: at least %2 expected, %3 given" must
    // come before "...: %2 expected, %3 given", whose %2 would also match "at least 2". Likewise,
    // "the data set %1 is not in the report (...): ..." must precede "the data set %1: %2".
    static constexpr std::array kSources = {
        QT_TR_NOOP("Unknown identifier '%1'"),
        QT_TR_NOOP("Unknown function '%1'"),
        QT_TR_NOOP("Unknown procedure '%1'"),
        QT_TR_NOOP("Unknown report variable '%1'"),
        QT_TR_NOOP("Unknown variable '%1'"),
        QT_TR_NOOP("Unknown field '%1'"),
        QT_TR_NOOP("Unknown class '%1'"),
        QT_TR_NOOP("Expected %1 but found %2"),
        QT_TR_NOOP("Not enough arguments in call to '%1': at least %2 expected, %3 given"),
        QT_TR_NOOP("Not enough arguments in call to '%1': %2 expected, %3 given"),
        QT_TR_NOOP("Too many arguments in call to '%1': at most %2 expected, %3 given"),
        QT_TR_NOOP("Too many arguments in call to '%1': %2 expected, %3 given"),
        QT_TR_NOOP("Division by zero"),
        QT_TR_NOOP("Floating point division by zero"),
        QT_TR_NOOP("Integer overflow"),
        QT_TR_NOOP("Invalid floating point operation"),
        QT_TR_NOOP("Invalid variant operation"),
        QT_TR_NOOP("Could not convert variant of type (%1) into type (%2)"),
        QT_TR_NOOP("Unterminated string"),
        QT_TR_NOOP("Unterminated comment"),
        QT_TR_NOOP("Invalid number"),
        QT_TR_NOOP("Cannot assign to this expression"),
        QT_TR_NOOP("Cannot assign to '%1'"),
        QT_TR_NOOP("Object reference is empty at '%1'"),
        QT_TR_NOOP("Expected index"),
        QT_TR_NOOP("Expected report variable name"),
        QT_TR_NOOP("Step limit reached"),
        QT_TR_NOOP("Recursion too deep"),
        QT_TR_NOOP("Run cancelled"),
        QT_TR_NOOP("Time limit of %1 reached"),
        QT_TR_NOOP("the report file does not exist"),
        QT_TR_NOOP("cannot read the report file"),
        QT_TR_NOOP("cannot open the report file: %1"),
        QT_TR_NOOP("not a report file: the root element is %1"),
        QT_TR_NOOP("the event handler %1 is not in the script"),
        QT_TR_NOOP("the report has no data set %1"),
        QT_TR_NOOP("the data set %1 has no field %2"),
        // What preparation does not lay out yet (engine/report/UnhandledParts.cpp).
        QT_TR_NOOP("the data set %1 is not in the report (a set the program that made the file "
                   "supplied): the band prints no rows"),
        QT_TR_NOOP("data sets of class %1 are not read: bands over it print no rows"),
        QT_TR_NOOP("%1 objects are not drawn yet"),
        QT_TR_NOOP("%1 bands are not laid out yet"),
        QT_TR_NOOP("%1 %2 is not laid out yet"),
        QT_TR_NOOP("the event %1 (%2) is not raised"),
        // What the RTF reader leaves out of a rich view (engine/report/RtfText.cpp).
        QT_TR_NOOP("rich text: its pictures are not drawn"),
        QT_TR_NOOP("rich text: its embedded objects are not drawn"),
        QT_TR_NOOP("rich text: its drawing objects are not drawn"),
        QT_TR_NOOP("rich text: its tables are drawn as plain text, a cell after another"),
        QT_TR_NOOP("rich text: its characters of code page %1 are read as code page 1252"),
        QT_TR_NOOP("the data set %1: %2"),
        QT_TR_NOOP("list index out of bounds (%1)"),
        // What a parser expected or found, inside "Expected %1 but found %2".
        QT_TR_NOOP("end of file"),
        QT_TR_NOOP("end of line"),
        QT_TR_NOOP("end of expression"),
        QT_TR_NOOP("string constant"),
        QT_TR_NOOP("number"),
        QT_TR_NOOP("identifier"),
        QT_TR_NOOP("expression"),
        QT_TR_NOOP("statement"),
        QT_TR_NOOP("type name"),
        QT_TR_NOOP("file name"),
    };
    // Every pattern is compiled once, on the first call; the static initialisation runs only once
    // even with concurrent callers.
    static const std::vector<Pattern> kPatterns = [] {
        std::vector<Pattern> patterns;
        for (const char* source : kSources) {
            patterns.push_back({patternOf(source), source});
        }
        return patterns;
    }();
    const QString text = QString::fromUtf8(message.data(), qsizetype(message.size()));
    for (const Pattern& pattern : kPatterns) {
        const QRegularExpressionMatch match = pattern.english.match(text);
        if (!match.hasMatch()) {
            continue;
        }
        QStringList parts;
        // Group 0 is the whole match, so parts start at 1. For "Expected end of file but found
        // identifier", both parts match parser-word entries and are translated. A name such as
        // Memo1 matches nothing and comes back unchanged. Each part is isolated so it keeps its
        // own direction inside the sentence.
        for (int part = 1; part <= match.lastCapturedIndex(); ++part) {
            parts.append(
                UiTranslation::isolated(translatedPart(match.captured(part).toStdString())));
        }
        // tr() looks the sentence up in the EngineMessages context, by the same literal the table
        // holds.
        return withParts(tr(pattern.source), parts);
    }
    // The engine names a failing object, or what an error came through, before the message.
    const qsizetype nameEnd = text.indexOf(QStringLiteral(": "));
    if (nameEnd > 0) {
        return UiTranslation::isolated(text.left(nameEnd)) + QStringLiteral(": ") +
               translatedPart(text.sliced(nameEnd + 2).toStdString());
    }
    // A message that matches no pattern and names nothing comes back as the engine wrote it.
    return text;
}

QString EngineMessages::placed(const QString& file, LineOf lineOf, int line, int column,
                               const QString& message) {
    const QString where = UiTranslation::isolated(file);
    const QString what = UiTranslation::isolated(message);
    // The numbers are turned into the locale's digits before isolation, and multi-argument arg()
    // fills them in one pass. Because of that, a file name or message containing "%2" is not
    // filled again.
    const QString lineText = UiTranslation::isolated(localeNumberText(line));
    const QString columnText = UiTranslation::isolated(localeNumberText(column));
    QString sentence;
    if (line <= 0) {
        sentence = tr("%1: %2").arg(where, what);
    } else if (lineOf == LineOf::Script) {
        sentence =
            column > 0
                ? tr("%1, script line %2, column %3: %4").arg(where, lineText, columnText, what)
                : tr("%1, script line %2: %3").arg(where, lineText, what);
    } else {
        sentence = column > 0
                       ? tr("%1, line %2, column %3: %4").arg(where, lineText, columnText, what)
                       : tr("%1, line %2: %3").arg(where, lineText, what);
    }
    // The finished sentence is marked as a whole once, after the isolated parts are in place.
    return UiTranslation::sentence(sentence);
}

}  // namespace tarn::ui
