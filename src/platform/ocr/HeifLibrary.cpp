/*
 * Loads libheif at run time and looks up the functions the HEIF reader uses, on the first call to
 * functions(), once per process. If the library does not open or a function is missing, the table
 * stays incomplete, the failure is logged once, and functions() then gives null.
 */
#include "platform/ocr/HeifLibrary.h"

#include "platform/Diagnostics.h"

#include <dlfcn.h>

namespace kestrova {

namespace {

template <typename Function> bool resolve(void *handle, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

} // namespace

// RTLD_NOW binds every symbol at open, so a broken library fails here; RTLD_LOCAL keeps its
// symbols from resolving references in libraries loaded later.
HeifLibrary::HeifLibrary()
    : m_handle(dlopen(KESTROVA_LIBHEIF_SONAME, RTLD_NOW | RTLD_LOCAL))
{
    if (!m_handle) {
        warning(QStringLiteral("HEIC photos cannot be read: %1").arg(QString::fromLocal8Bit(dlerror())));
        return;
    }
    Functions &f = m_functions;
    // The chain stops at the first missing name; m_complete then stays false and the table is
    // never handed out.
    m_complete = resolve(m_handle, "heif_check_filetype", f.checkFiletype) &&
                 resolve(m_handle, "heif_context_alloc", f.contextAlloc) &&
                 resolve(m_handle, "heif_context_free", f.contextFree) &&
                 resolve(m_handle, "heif_context_read_from_memory_without_copy", f.readFromMemory) &&
                 resolve(m_handle, "heif_context_get_primary_image_handle", f.primaryImageHandle) &&
                 resolve(m_handle, "heif_image_handle_release", f.handleRelease) &&
                 resolve(m_handle, "heif_image_handle_get_width", f.handleWidth) &&
                 resolve(m_handle, "heif_image_handle_get_height", f.handleHeight) &&
                 resolve(m_handle, "heif_decode_image", f.decodeImage) &&
                 resolve(m_handle, "heif_image_release", f.imageRelease) &&
                 resolve(m_handle, "heif_image_get_plane_readonly", f.planeReadonly) &&
                 resolve(m_handle, "heif_image_get_width", f.imageWidth) &&
                 resolve(m_handle, "heif_image_get_height", f.imageHeight);
    if (!m_complete)
        warning(
            QStringLiteral("HEIC photos cannot be read: %1 lacks a function").arg(KESTROVA_LIBHEIF_SONAME));
}

HeifLibrary::~HeifLibrary()
{
    if (m_handle)
        dlclose(m_handle);
}

const HeifLibrary::Functions *HeifLibrary::functions()
{
    // A function-local static is built once, even when several threads call, and is closed at exit
    // by the destructor.
    static const HeifLibrary library;
    return library.m_complete ? &library.m_functions : nullptr;
}

} // namespace kestrova
