/*
 * Builds the permission window's layout name by the shared channel rule.
 */
#include "permitpaging.h"

#include "channelpaging.h"

namespace permitpaging {

QString LayoutForSize(int matrixSize) {
    return paging::ChannelLayout("main_ui_permit", matrixSize);
}

} // namespace permitpaging
