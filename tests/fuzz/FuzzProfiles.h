#pragma once
// The link profiles the fuzz targets frame and unpack with: the shipped profile rows' sizes,
// without the model database.
#include "core/app/AppState.h"

namespace fuzzsupport {
inline void loadProfiles()
{
    auto row = [](int size, int head, int foot, int req, int tail) {
        TConnData d;
        d.data_size = size;
        d.header_read_size = head;
        d.footer_read_size = foot;
        d.request_lenght = req;
        d.preambolo_size = 2;
        d.coda_size = tail;
        return d;
    };
    appState().connData = {TConnData(), row(32, 2, 2, 8, 2), row(43, 2, 2, 8, 2), row(670, 11, 4, 10, 4),
                           row(1024, 11, 4, 10, 4)};
}
}
