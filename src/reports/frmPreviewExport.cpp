#include "reports/frmPreview.h"

void frmPreview::exportPdf() {}
void frmPreview::exportRtf() {}
void frmPreview::exportExcel() {}
void frmPreview::exportHtml() {}
void frmPreview::exportText() {}
