// Persian (or any translation's) captions for the inspector's property names and the values
// of its choices. The names stay as report files and scripts spell them (`HAlign`, `haLeft`);
// the caption is shown beside them.
#pragma once

#include <QObject>
#include <QString>
#include <string_view>

namespace tarn::ui {

class PropertyTexts final : public QObject {
    Q_OBJECT

public:
    // The caption of a property or of a choice's value in the user's language; empty where
    // there is none (in English, and for names the table does not know).
    static QString propertyCaption(std::u16string_view name);
    static QString choiceCaption(std::u16string_view value);
    // What the inspector shows: the name alone, or the caption with the name after it.
    static QString shown(const QString& name, const QString& caption);
};

}  // namespace tarn::ui
