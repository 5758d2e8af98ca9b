#pragma once

#include <libheif/heif.h>

namespace kestrova {

// libheif, opened the first time a HEIC photo is read: with its codecs it is a dozen libraries
// more to map at every start, for the few photos that need it.
class HeifLibrary {
public:
    // The library's functions that HeifImageReader calls, all set when the library opened.
    struct Functions {
        decltype(&heif_check_filetype) checkFiletype = nullptr;
        decltype(&heif_context_alloc) contextAlloc = nullptr;
        decltype(&heif_context_free) contextFree = nullptr;
        decltype(&heif_context_read_from_memory_without_copy) readFromMemory = nullptr;
        decltype(&heif_context_get_primary_image_handle) primaryImageHandle = nullptr;
        decltype(&heif_image_handle_release) handleRelease = nullptr;
        decltype(&heif_image_handle_get_width) handleWidth = nullptr;
        decltype(&heif_image_handle_get_height) handleHeight = nullptr;
        decltype(&heif_decode_image) decodeImage = nullptr;
        decltype(&heif_image_release) imageRelease = nullptr;
        decltype(&heif_image_get_plane_readonly) planeReadonly = nullptr;
        decltype(&heif_image_get_width) imageWidth = nullptr;
        decltype(&heif_image_get_height) imageHeight = nullptr;
    };

    // The process's one copy, opened on first call; null when the library cannot be opened,
    // said once on standard error.
    static const Functions *functions();

    HeifLibrary(const HeifLibrary &) = delete;
    HeifLibrary &operator=(const HeifLibrary &) = delete;
    ~HeifLibrary();

private:
    HeifLibrary();

    void *m_handle = nullptr;
    Functions m_functions;
    bool m_complete = false;
};

} // namespace kestrova
