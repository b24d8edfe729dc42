// Counters for "rubbing allocates nothing": every global operator new of this
// test program, and every GL object the program's own code asks the driver
// for (the glGen*/glCreate* entry points are taken over here and passed on).

#include "MaskTestSupport.h"

#include <GLES2/gl2.h>

#include <atomic>
#include <cstdlib>
#include <dlfcn.h>
#include <new>

namespace {

// Replaces the global operator new family and several GL creation entry points with versions that
// add to one of two atomic counters and then pass the request to malloc, aligned_alloc or the next
// definition of the same GL symbol. The counters rise from program start and are not reset here,
// so a caller reads heapAllocations or glObjectsCreated before and after some work and compares
// the difference.
std::atomic<long> g_heapAllocations{0};
std::atomic<long> g_glObjects{0};

void* allocate(std::size_t size) {
    ++g_heapAllocations;
    // A zero size becomes one byte, because operator new must return a non-null pointer and
    // malloc(0) may return null.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    ++g_heapAllocations;
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment, so round up: 20 bytes at
    // alignment 16 gives 35 / 16 * 16 = 32. A zero size stays zero here and is replaced by one
    // alignment unit below.
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
    throw std::bad_alloc();
}

// RTLD_NEXT skips this program's own definition and finds the following one in the search order. A
// plain call by name would come straight back into the wrapper and recurse.
template <class F> F next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

namespace masktest {
long heapAllocations() {
    return g_heapAllocations.load();
}
long glObjectsCreated() {
    return g_glObjects.load();
}
} // namespace masktest

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // Counted here rather than through allocate, which throws on failure; this form must return
    // null instead.
    ++g_heapAllocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++g_heapAllocations;
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return allocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return allocateAligned(size, align);
}
// Both malloc and aligned_alloc memory goes back through free, so the sized and aligned forms can
// ignore their extra arguments.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

extern "C" {

GL_APICALL void GL_APIENTRY glGenTextures(GLsizei n, GLuint* names) {
    static auto real = next<void (*)(GLsizei, GLuint*)>("glGenTextures");
    // One call may ask for several names, so the count rises by n and not by one.
    g_glObjects += n;
    real(n, names);
}

GL_APICALL void GL_APIENTRY glGenFramebuffers(GLsizei n, GLuint* names) {
    static auto real = next<void (*)(GLsizei, GLuint*)>("glGenFramebuffers");
    g_glObjects += n;
    real(n, names);
}

GL_APICALL void GL_APIENTRY glGenRenderbuffers(GLsizei n, GLuint* names) {
    static auto real = next<void (*)(GLsizei, GLuint*)>("glGenRenderbuffers");
    g_glObjects += n;
    real(n, names);
}

GL_APICALL void GL_APIENTRY glGenBuffers(GLsizei n, GLuint* names) {
    static auto real = next<void (*)(GLsizei, GLuint*)>("glGenBuffers");
    g_glObjects += n;
    real(n, names);
}

GL_APICALL GLuint GL_APIENTRY glCreateShader(GLenum type) {
    static auto real = next<GLuint (*)(GLenum)>("glCreateShader");
    ++g_glObjects;
    return real(type);
}

GL_APICALL GLuint GL_APIENTRY glCreateProgram(void) {
    static auto real = next<GLuint (*)()>("glCreateProgram");
    ++g_glObjects;
    return real();
}

} // extern "C"

// The counters must see the engine's calls, or the tests that rely on them
// prove nothing.
TEST(CountingHooks, SeeTheEnginesHeapAllocationsAndGLObjects) {
    mk::test::HeadlessEngine engine(masktest::kW, masktest::kH);
    ASSERT_TRUE(engine.ok());
    // Read after the engine has started, so that its own start-up allocations cannot satisfy the
    // checks below.
    const long heap = masktest::heapAllocations();
    const long gl = masktest::glObjectsCreated();
    mk::RefPtr<mk::RenderTexture> target = mk::RenderTexture::create(8, 8);
    ASSERT_TRUE(target);
    EXPECT_GT(masktest::heapAllocations(), heap);
    EXPECT_GE(masktest::glObjectsCreated(), gl + 2) << "a texture and a framebuffer";
}
