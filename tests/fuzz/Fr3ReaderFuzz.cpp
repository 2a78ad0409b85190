// Fuzzes the report file reader with arbitrary bytes, then writes, reads back and lays out
// what it accepted: nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/data/TableDataSet.h"
#include "engine/report/Fr3Reader.h"
#include "engine/report/Fr3Writer.h"
#include "engine/report/ReportError.h"
#include "engine/report/ReportPreparer.h"
#include "engine/value/ScriptError.h"
#include "fakes/FixedClock.h"

namespace {

class EchoHost : public tarn::engine::PreparationHost {
public:
    std::u16string expressionText(std::u16string_view e, tarn::engine::ReportObject&) override {
        return std::u16string(e);
    }
    void raiseEvent(std::u16string_view, tarn::engine::ReportObject&) override {}
    tarn::script::Value evaluate(std::u16string_view e, tarn::engine::ReportObject&) override {
        return tarn::script::Value(std::u16string(e));
    }
    tarn::engine::DataSet& openDataSet(std::u16string_view, tarn::engine::ReportObject&) override {
        return m_empty;
    }
    [[noreturn]] void fail(const tarn::engine::ReportObject&, const std::string& message) override {
        throw tarn::script::ScriptError(message);
    }

private:
    tarn::engine::TableDataSet m_empty{{}};
};

// Rows are laid out one by one; huge counts only make the run slow, not more thorough.
bool smallEnough(tarn::engine::ReportDocument& document) {
    bool small = true;
    document.root().forEach(
        [&](tarn::engine::ReportObject& o) { small = small && o.integer(u"RowCount", 0) <= 200; });
    return small;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        auto document = tarn::engine::readFr3(bytes, "fuzz.fr3");
        auto written = tarn::engine::writeFr3(*document);
        auto again = tarn::engine::readFr3(written, "fuzz-saved.fr3");
        if (tarn::engine::writeFr3(*again) != written) {
            std::abort();  // a saved file must read back to the same file
        }
        if (smallEnough(*document)) {
            tarn::fakes::FixedClock clock;
            EchoHost host;
            tarn::engine::ReportPreparer(*document, host, clock).prepare();
        }
    } catch (const tarn::engine::ReportError&) {
    } catch (const tarn::script::ScriptError&) {
        // A fault the report's author is told of, naming the object (a sort by a missing field).
    }
    return 0;
}
