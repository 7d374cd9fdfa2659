#include "platform/desktop/InputBinding.h"

namespace platform {

void registerDesktopComponents() { ComponentRegistry::instance().add<InputBinding>("InputBinding"); }

} // namespace platform
