// A whole report as a file holds it: the TfrxReport root with its pages, data sets, report
// variables and script, plus typed access to the root properties the system relies on.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/report/ReportObject.h"

namespace tarn::engine {

// One entry of the report's Variables list; Value is an expression such as 'Example Ltd'.
struct ReportVariable {
    std::u16string name;
    std::u16string expression;
};

inline constexpr std::u16string_view kCppScriptName = u"C++Script";
inline constexpr std::u16string_view kPascalScriptName = u"PascalScript";

class ReportDocument {
public:
    ReportDocument();  // an empty report: a TfrxReport root and nothing else
    explicit ReportDocument(std::unique_ptr<ReportObject> root);

    ReportObject& root() noexcept { return *m_root; }
    const ReportObject& root() const noexcept { return *m_root; }
    std::unique_ptr<ReportDocument> deepCopy() const;

    // "C++Script" or "PascalScript" as written; PascalScript when the file names none.
    std::u16string scriptLanguage() const;
    void setScriptLanguage(std::u16string_view language);
    // Lines separated by CR LF, as the file keeps them.
    std::u16string scriptText() const;
    void setScriptText(std::u16string text);

    std::vector<ReportObject*> pages() const;  // data, report and dialog pages in order
    bool hasDialogPages() const;
    ReportObject* findObject(std::u16string_view name) const;

    // Report variables without the category headings (names starting with a blank).
    std::vector<ReportVariable> variables() const;
    void setVariable(std::u16string_view name, std::u16string expression);

private:
    std::unique_ptr<ReportObject> m_root;
};

}  // namespace tarn::engine
