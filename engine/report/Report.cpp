// The report object both programs hold.
#include "engine/report/Report.h"

#include "engine/report/Fr3Reader.h"
#include "engine/report/Fr3Writer.h"
#include "engine/report/ReportError.h"
#include "engine/report/ReportPreparer.h"
#include "platform/TextCodec.h"

namespace tarn::engine {

// Starts with an empty document and the system clock. m_clock is a bare pointer, so a clock passed
// to setClock must outlive the report.
Report::Report()
    : m_document(std::make_unique<ReportDocument>()), m_clock(&platform::systemClock()) {}

Report::~Report() = default;

void Report::replaceDocument(std::unique_ptr<ReportDocument> document) {
    // The last run's bindings point into the old document: they go with it.
    m_session.reset();
    // Pages laid out from the old document go too, so preparedPages never mixes in another
    // document's pages.
    m_pages.clear();
    m_document = std::move(document);
}

bool Report::loadFromFile(const std::filesystem::path& path, bool throwWhenMissing) {
    std::error_code error;
    // The error_code overload makes a path that cannot be examined count as missing rather than
    // throwing a filesystem error.
    if (!std::filesystem::is_regular_file(path, error)) {
        if (throwWhenMissing) {
            throw ReportError("the report file does not exist",
                              platform::utf16ToUtf8(path.u16string()), 1, 1);
        }
        return false;
    }
    auto loaded = readFr3File(path);  // throws before anything here changes
    replaceDocument(std::move(loaded));
    // Both names follow a file load. loadFromDocument clears only m_loadedFrom, so a later
    // saveToFile() still writes to the last file name.
    m_fileName = path;
    m_loadedFrom = path;
    return true;
}

void Report::loadFromDocument(std::unique_ptr<ReportDocument> document) {
    replaceDocument(std::move(document));
    m_loadedFrom.clear();
}

std::unique_ptr<ReportDocument> Report::exchangeDocument(std::unique_ptr<ReportDocument> document) {
    // The current document is moved out before replaceDocument so that it is handed back rather
    // than destroyed. The last session and its pages are still dropped, because they point into
    // it.
    std::unique_ptr<ReportDocument> previous = std::move(m_document);
    replaceDocument(std::move(document));
    return previous;
}

void Report::saveToFile(const std::filesystem::path& path) const {
    writeFr3File(*m_document, path);
}

ReportObject* Report::findObject(std::u16string_view name) const {
    return m_document->findObject(name);
}

void Report::setScriptLanguage(std::u16string_view language) {
    m_document->setScriptLanguage(language);
}

void Report::setScriptText(std::u16string text) {
    m_document->setScriptText(std::move(text));
}

void Report::addFunction(std::u16string_view declaration, std::u16string_view category,
                         std::u16string_view description) {
    // The declaration is parsed by a scratch Script before anything is stored. When it throws,
    // neither list grows, so m_functionInfo and m_functions stay the same length and order.
    script::Script parser;
    parser.addFunction(declaration, category, description);
    m_functionInfo.push_back(parser.functions().back());
    m_functions.push_back(
        {std::u16string(declaration), std::u16string(category), std::u16string(description)});
}

void Report::setUserFunctionCallback(script::UserFunctionCallback callback) {
    m_callback = std::move(callback);
}

void Report::registerDataSetKind(DataSetKind kind) {
    // Replacing in place keeps a re-registered kind at its original position in the list.
    for (auto& known : m_dataSetKinds) {
        if (sameObjectName(known.className, kind.className)) {
            known = std::move(kind);
            return;
        }
    }
    m_dataSetKinds.push_back(std::move(kind));
}

void Report::setBuiltinContext(std::shared_ptr<script::BuiltinContext> context) {
    m_context = std::move(context);
}

// The setup is captured per session, so changes to functions, kinds, limits or progress made after
// a preparation apply from the next one.
ScriptSetup Report::scriptSetup() const {
    return {m_loadedFrom, m_functions, m_dataSetKinds, m_callback,
            m_context,    m_runLimit,  m_progress};
}

void Report::compileScript() {
    // The session is local and is discarded. m_session is untouched, so variable() still answers
    // from the last prepareReport.
    ReportScriptSession session(*m_document, scriptSetup());
    session.checkMemoExpressions();
}

bool Report::prepareReport(bool clearLastPrepared) {
    if (clearLastPrepared) {
        m_pages.clear();
    }
    // The old session is destroyed before the new one is built. From here on, variable() reflects
    // this run, even if compiling or running throws.
    m_session.reset();
    m_session = std::make_unique<ReportScriptSession>(*m_document, scriptSetup());
    m_session->compile();
    m_session->run();
    ReportPreparer preparer(*m_document, *m_session, *m_clock);
    preparer.setPageLimit(m_pageLimit);
    preparer.setTextMeasure(m_textMeasure.get());
    // The page limit applies to this run's pages only. With clearLastPrepared false, they are
    // appended after the pages kept from earlier runs.
    auto pages = preparer.prepare();
    m_pages.insert(m_pages.end(), std::make_move_iterator(pages.begin()),
                   std::make_move_iterator(pages.end()));
    // Failures leave by exception, so the result is true whenever the call returns.
    return true;
}

std::optional<script::Value> Report::variable(std::u16string_view name) const {
    // There is no session before the first prepareReport or after the document has been replaced.
    if (!m_session) {
        return std::nullopt;
    }
    return m_session->variable(name);
}

std::u16string Report::printerName() const {
    // These settings live as attributes on the document's root. They are saved with it and change
    // when another document is loaded.
    return m_document->root().attribute(u"PrintOptions.Printer");
}

void Report::setPrinterName(std::u16string name) {
    m_document->root().setAttribute(u"PrintOptions.Printer", std::move(name));
}

std::u16string Report::previewButtons() const {
    return m_document->root().attribute(u"PreviewOptions.Buttons");
}

void Report::setPreviewButtons(std::u16string buttons) {
    m_document->root().setAttribute(u"PreviewOptions.Buttons", std::move(buttons));
}

double Report::previewZoom() const {
    // When the attribute is absent, the zoom is 1.0.
    return m_document->root().number(u"PreviewOptions.Zoom", 1.0);
}

void Report::setPreviewZoom(double zoom) {
    m_document->root().setNumber(u"PreviewOptions.Zoom", zoom);
}

std::u16string Report::iniFile() const {
    return m_document->root().attribute(u"IniFile");
}

void Report::setIniFile(std::u16string name) {
    m_document->root().setAttribute(u"IniFile", std::move(name));
}

}  // namespace tarn::engine
