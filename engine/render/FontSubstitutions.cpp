// The font-substitution table: Windows faces named by report files, and what draws them on a
// system without them (fonts-liberation2 and fonts-noto-core, installed by
// scripts/install-deps.sh on Linux; the Noto Arabic faces also ship in the Windows setup's fonts
// folder, packaging/windows/WindowsPackage.cmake: keep in step with both).
#include "engine/render/FontSubstitutions.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <array>
#include <mutex>

#include "engine/render/BundledFonts.h"

namespace tarn::render {
namespace {

struct Substitution {
    const char* family;
    std::array<const char*, 2> standIns;  // best first; nullptr ends the list early
};

// Latin faces go to their metric-compatible Liberation faces, so lines break where the report
// was designed; Persian faces go to Noto Naskh Arabic (text faces) or Noto Sans Arabic (sans and
// display faces). Tahoma has no metric twin in Debian: DejaVu Sans is its nearest Latin.
constexpr std::array kSubstitutions{
    Substitution{"Arial", {"Liberation Sans", nullptr}},
    Substitution{"Times New Roman", {"Liberation Serif", "Noto Naskh Arabic"}},
    Substitution{"Courier New", {"Liberation Mono", nullptr}},
    Substitution{"Tahoma", {"Noto Sans Arabic", "DejaVu Sans"}},
    Substitution{"Microsoft Sans Serif", {"Liberation Sans", nullptr}},
    Substitution{"B Nazanin", {"Noto Naskh Arabic", "Liberation Serif"}},
    Substitution{"B Mitra", {"Noto Naskh Arabic", "Liberation Serif"}},
    Substitution{"B Lotus", {"Noto Naskh Arabic", "Liberation Serif"}},
    Substitution{"B Zar", {"Noto Naskh Arabic", "Liberation Serif"}},
    Substitution{"B Titr", {"Noto Sans Arabic", "Liberation Sans"}},
    Substitution{"B Yekan", {"Noto Sans Arabic", "Liberation Sans"}},
    Substitution{"B Koodak", {"Noto Sans Arabic", "Liberation Sans"}},
    Substitution{"B Homa", {"Noto Sans Arabic", "Liberation Sans"}},
};

QStringList standInsOf(const Substitution& substitution) {
    QStringList families;
    for (const char* standIn : substitution.standIns) {
        if (standIn != nullptr) {
            families << QString::fromLatin1(standIn);
        }
    }
    return families;
}

void registerSubstitutions() {
    registerFontsIn(bundledFontFolder());
    for (const auto& substitution : kSubstitutions) {
        const QString family = QString::fromLatin1(substitution.family);
        if (!QFontDatabase::hasFamily(family)) {
            QFont::insertSubstitutions(family, standInsOf(substitution));
        }
    }
}

struct FamilyFacts {
    bool present = false;
    bool drawsPersian = false;  // the family covers the Arabic script
};

// What the system has of the family. Asking Qt runs a fontconfig substitution each time (most
// of a long report's PDF export, measured); the installed families do not change while a report
// is drawn, so the answer is kept.
FamilyFacts factsOf(const QString& family) {
    static std::mutex guard;
    static QHash<QString, FamilyFacts> known;
    std::lock_guard lock(guard);
    auto found = known.constFind(family);
    if (found == known.constEnd()) {
        FamilyFacts facts;
        facts.present = QFontDatabase::hasFamily(family);
        facts.drawsPersian =
            facts.present && QFontDatabase::writingSystems(family).contains(QFontDatabase::Arabic);
        found = known.insert(family, facts);
    }
    return *found;
}

// Whether the first family of the list the system has draws Persian itself.
bool firstPresentDrawsPersian(const QStringList& families) {
    for (const QString& family : families) {
        const FamilyFacts facts = factsOf(family);
        if (facts.present) {
            return facts.drawsPersian;
        }
    }
    return false;
}

}  // namespace

QStringList familiesFor(const QString& family, bool persianFirst) {
    static std::once_flag registered;
    std::call_once(registered, registerSubstitutions);
    QStringList families{family};
    if (!factsOf(family).present) {
        families << QFont::substitutes(family);
    }
    const QString persian = QString::fromLatin1(kFallbackFamily);
    if (persianFirst && firstPresentDrawsPersian(families)) {
        // A face that draws Persian itself (Tahoma on Windows, B Nazanin's stand-in) keeps it.
        if (!families.contains(persian)) {
            families << persian;
        }
        return families;
    }
    families.removeAll(persian);
    if (persianFirst) {
        families.prepend(persian);
    } else {
        families << persian;
    }
    return families;
}

}  // namespace tarn::render
