// The declaration of Fields<T> for component headers: `static void declareFields(Fields<MyComponent>& f);`
// needs only this, so the JSON library and the field machinery of Reflection.h stay out of every header a
// component's users include. The .cpp that defines declareFields includes platform/core/Reflection.h.
#pragma once

namespace platform {
template <class T>
class Fields;
}   // namespace platform
