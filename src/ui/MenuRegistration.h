// Registers the main menu's components with the component registry.
#pragma once

namespace tollivex {
void registerMenuComponents();
}
