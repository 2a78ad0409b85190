// The report object both programs hold: a document with its file name, the host's
// script functions and callback, preparation into pages, and the script's variables afterwards.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/report/DataSetKind.h"
#include "engine/report/PreparedPage.h"
#include "engine/report/ReportDocument.h"
#include "engine/report/ReportScriptSession.h"
#include "engine/report/TextMeasure.h"
#include "engine/report/UnhandledParts.h"
#include "engine/script/Script.h"
#include "platform/Clock.h"

namespace tarn::engine {

class Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // FileName: kept by the report; the designer's Save writes to it.
    const std::filesystem::path& fileName() const noexcept { return m_fileName; }
    void setFileName(std::filesystem::path fileName) { m_fileName = std::move(fileName); }

    // Replaces the report's content with the file's (registered functions and the callback
    // stay). A missing file returns false, or raises ReportError when asked to; a damaged file
    // raises ReportError and leaves the report as it was.
    bool loadFromFile(const std::filesystem::path& path, bool throwWhenMissing = true);
    // Replaces the content with a document made in code (the module's stored default report).
    void loadFromDocument(std::unique_ptr<ReportDocument> document);
    // Puts the document in place of the content and hands the content back untouched, with the
    // file name and the file it came from kept: the designer runs a copy and then takes its
    // design back, so that pointers into the design stay valid.
    std::unique_ptr<ReportDocument> exchangeDocument(std::unique_ptr<ReportDocument> document);
    // Writes through a temporary file renamed over the target; ReportError on failure.
    void saveToFile(const std::filesystem::path& path) const;
    void saveToFile() const { saveToFile(m_fileName); }

    ReportDocument& document() noexcept { return *m_document; }
    const ReportDocument& document() const noexcept { return *m_document; }
    ReportObject* findObject(std::u16string_view name) const;

    std::u16string scriptLanguage() const { return m_document->scriptLanguage(); }
    void setScriptLanguage(std::u16string_view language);
    std::u16string scriptText() const { return m_document->scriptText(); }
    void setScriptText(std::u16string text);

    // A host function by its Pascal declaration; ScriptError when the declaration is invalid.
    void addFunction(std::u16string_view declaration, std::u16string_view category,
                     std::u16string_view description);
    const std::vector<script::FunctionInfo>& functions() const noexcept { return m_functionInfo; }
    // Receives every call of a host function.
    void setUserFunctionCallback(script::UserFunctionCallback callback);
    // A kind of data set the host supplies rows for; report files name it by its element class
    // on the data page. A kind registered again under the same class replaces the first.
    void registerDataSetKind(DataSetKind kind);
    const std::vector<DataSetKind>& dataSetKinds() const noexcept { return m_dataSetKinds; }
    void setBuiltinContext(std::shared_ptr<script::BuiltinContext> context);
    void setClock(const platform::Clock& clock) { m_clock = &clock; }
    // Bounds the script's runs from the next preparation on (RunStoppedError when it strikes);
    // null lifts the bound.
    void setRunLimit(std::shared_ptr<const script::RunLimit> limit) {
        m_runLimit = std::move(limit);
    }
    // Told of each page as preparation lays it out (from the preparing thread).
    void setProgressCallback(std::function<void(int pages)> progress) {
        m_progress = std::move(progress);
    }
    // Preparation stops with an error past this many pages, so that a report that runs away
    // cannot fill the memory.
    static constexpr int kDefaultPageLimit = 100000;
    void setPageLimit(int pages) { m_pageLimit = pages; }
    // Where growing memos learn their text's height (the drawing library's layout); without
    // one, memos keep their designed height.
    void setTextMeasure(std::shared_ptr<const TextMeasure> measure) {
        m_textMeasure = std::move(measure);
    }
    int pageLimit() const noexcept { return m_pageLimit; }

    // Compiles the script and the expressions in the memos without running anything
    // (ScriptError on a syntax or name error; "Memo1: message" for a memo's expression).
    void compileScript();
    // What the file holds that preparation does not lay out, draw or raise.
    std::vector<ReportWarning> warnings() const {
        return findUnhandledParts(*m_document, m_dataSetKinds);
    }
    // Runs the script's main block and lays out the pages; ScriptError or ReportError on
    // failure. Dialog pages are skipped: hasDialogPages() tells the preview to show them.
    bool prepareReport(bool clearLastPrepared = true);
    const std::vector<PreparedPage>& preparedPages() const noexcept { return m_pages; }
    bool hasDialogPages() const { return m_document->hasDialogPages(); }
    // A top-level script variable after the last run; nullopt when the script has none.
    std::optional<script::Value> variable(std::u16string_view name) const;

    // Settings the report module stores with the report.
    std::u16string printerName() const;
    void setPrinterName(std::u16string name);
    std::u16string previewButtons() const;
    void setPreviewButtons(std::u16string buttons);
    double previewZoom() const;
    void setPreviewZoom(double zoom);
    std::u16string iniFile() const;
    void setIniFile(std::u16string name);

private:
    ScriptSetup scriptSetup() const;
    void replaceDocument(std::unique_ptr<ReportDocument> document);

    std::unique_ptr<ReportDocument> m_document;
    std::filesystem::path m_fileName;
    std::filesystem::path m_loadedFrom;  // the file the content came from, for error messages
    std::vector<HostFunction> m_functions;
    std::vector<script::FunctionInfo> m_functionInfo;
    script::UserFunctionCallback m_callback;
    std::vector<DataSetKind> m_dataSetKinds;
    std::shared_ptr<script::BuiltinContext> m_context;
    std::shared_ptr<const script::RunLimit> m_runLimit;
    std::function<void(int pages)> m_progress;
    int m_pageLimit = kDefaultPageLimit;
    std::shared_ptr<const TextMeasure> m_textMeasure;
    const platform::Clock* m_clock;
    std::unique_ptr<ReportScriptSession> m_session;  // the last run, for its variables
    std::vector<PreparedPage> m_pages;
};

}  // namespace tarn::engine
