// The script functions' categories and descriptions in the user's language. The built-ins
// (engine/builtins/Builtins.cpp) and the report module's functions (report/ReportFunctions.cpp)
// describe themselves in English, the engine having no Qt; their translations are looked up
// here by the English text, which stays as it is where none is known.
#pragma once

#include <QObject>
#include <QString>
#include <string_view>

namespace tarn::ui {

class FunctionTexts final : public QObject {
    Q_OBJECT

public:
    static QString category(std::u16string_view english);
    static QString description(std::u16string_view english);
};

}  // namespace tarn::ui
