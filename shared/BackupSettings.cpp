// Defaults of the settings file: one list, used by the service and the panel alike.
#include "shared/BackupSettings.h"

namespace tarn {
namespace {

BackupSettings defaultFolders(std::int32_t interval) {
    return {u"C:\\Tarn6\\A1\\Mob", u"C:\\Tarn6\\A1", u"D:\\AutoBack.bkx", u"A1", interval};
}

}  // namespace

BackupSettings serviceDefaultSettings() {
    return defaultFolders(1);
}
BackupSettings panelDefaultSettings() {
    return defaultFolders(60);
}

}  // namespace tarn
