// Report objects as the script sees them: `Memo1.Text`, `Re1.TagStr`, `Memo1.Font.Style`,
// `Memo1.Lines.Add(...)`. Each binding reads and writes the document object itself, so changes a
// script makes are what preparation draws and what the host reads afterwards.
#pragma once

#include <string>

#include "engine/report/ReportObject.h"
#include "engine/value/ScriptObject.h"

namespace tarn::engine {

class ReportObjectBinding : public script::ScriptObject {
public:
    explicit ReportObjectBinding(ReportObject& object) : m_object(object) {}
    ReportObject& object() const noexcept { return m_object; }

    std::u16string_view className() const override { return m_object.className(); }
    bool hasProperty(std::u16string_view name) const override;
    script::Value getProperty(std::u16string_view name) override;
    void setProperty(std::u16string_view name, const script::Value& value) override;

private:
    ReportObject& m_object;
};

// Lines of a memo's text, as a string list (`Lines.Add`, `Lines.Count`, `Lines.Strings[i]`).
std::u16string memoText(const ReportObject& memo);
void setMemoText(ReportObject& memo, std::u16string text);

}  // namespace tarn::engine
