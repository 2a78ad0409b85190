// Copied objects to and from the clipboard's text, through the report file reader and writer.
#include "engine/ui/CopiedObjects.h"

#include <cmath>

#include "engine/report/Fr3Reader.h"
#include "engine/report/Fr3Writer.h"
#include "engine/report/ReportDocument.h"
#include "engine/report/ReportError.h"

namespace tarn::ui {

namespace {

using engine::ObjectKind;
using engine::ReportObject;

// Class name of each wrapper element on the root; decodeItem refuses any root child with another
// class name, so that text from other programs fails.
constexpr std::u16string_view kItem = u"TarnCopiedObject";

// Everything below a copied object is a view or a property element, never a page or a band.
bool holdsOnlyViews(const ReportObject& object) {
    // Recursive: a report, a page or a band at any depth below rejects the whole object. A copied
    // band may therefore hold views but never a nested band.
    for (const auto& child : object.children()) {
        const ObjectKind kind = child->kind();
        if (kind == ObjectKind::Report || kind == ObjectKind::DataPage ||
            kind == ObjectKind::ReportPage || kind == ObjectKind::DialogPage ||
            kind == ObjectKind::Band || !holdsOnlyViews(*child)) {
            return false;
        }
    }
    return true;
}

// An item must hold exactly one object. Its place is taken from the item's Left and Top, which
// default to NAN so that a missing attribute fails the isfinite test. Width and height come from
// the object itself.
std::optional<CopiedObject> decodeItem(const ReportObject& item) {
    if (item.className() != kItem || item.children().size() != 1) {
        return std::nullopt;
    }
    const ReportObject& object = *item.children().front();
    const engine::PixelRect place{item.number(u"Left", NAN), item.number(u"Top", NAN),
                                  object.width(), object.height()};
    if (!isCopyable(object) || !holdsOnlyViews(object) || !std::isfinite(place.left) ||
        !std::isfinite(place.top)) {
        return std::nullopt;
    }
    // A band never carries a band name, even when the element has a Band attribute.
    std::u16string bandName = object.kind() == ObjectKind::Band ? u"" : item.attribute(u"Band");
    // The object is taken with deepCopy, because the document that owns the parsed tree is a local
    // that is destroyed when decodeCopiedObjects returns.
    return CopiedObject{object.deepCopy(), std::move(bandName), place};
}

}  // namespace

bool isCopyable(const ReportObject& object) {
    return object.isView() || object.kind() == ObjectKind::Band;
}

// Each item gets a Band attribute only for views, and always numeric Left and Top. These are the
// attributes decodeItem later requires.
std::string encodeCopiedObjects(std::span<const CopiedObject> objects) {
    engine::ReportDocument document;
    for (const CopiedObject& copied : objects) {
        ReportObject& item = document.root().addChild(std::u16string(kItem));
        if (!copied.bandName.empty()) {
            item.setAttribute(u"Band", copied.bandName);
        }
        item.setNumber(u"Left", copied.place.left);
        item.setNumber(u"Top", copied.place.top);
        item.addChild(copied.object->deepCopy());
    }
    return engine::writeFr3(document);
}

// All or nothing. A ReportError from the reader, an empty root, or any single item that decodeItem
// rejects makes the whole text yield nothing.
std::optional<std::vector<CopiedObject>> decodeCopiedObjects(std::string_view text) {
    std::unique_ptr<engine::ReportDocument> document;
    try {
        document = engine::readFr3(text, "clipboard");
    } catch (const engine::ReportError&) {
        return std::nullopt;
    }
    const auto& items = document->root().children();
    if (items.empty()) {
        return std::nullopt;
    }
    std::vector<CopiedObject> objects;
    for (const auto& item : items) {
        std::optional<CopiedObject> copied = decodeItem(*item);
        if (!copied) {
            return std::nullopt;
        }
        objects.push_back(std::move(*copied));
    }
    return objects;
}

}  // namespace tarn::ui
