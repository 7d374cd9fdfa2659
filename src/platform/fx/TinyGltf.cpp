// The glTF reader's implementation, compiled once (Debian's tinygltf is a header). CMakeLists.txt switches its
// image decoding off for the engine: models carry their colours per vertex.
#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>
