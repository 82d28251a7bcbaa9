#include "DlgArchiv.h"

#include "templates/ArchivTemplate.h"

CDlgArchiv::CDlgArchiv(QWidget* parent) : CTesDialog(ArchivTemplate::kTemplate, parent) {}

CDlgArchivSortFilter::CDlgArchivSortFilter(QWidget* parent) : CDlgArchiv(parent) {}
CDlgArchivBerFilter::CDlgArchivBerFilter(QWidget* parent) : CDlgArchiv(parent) {}
CDlgArchivSuchFilter::CDlgArchivSuchFilter(QWidget* parent) : CDlgArchiv(parent) {}
CDlgArchivAttrFilter::CDlgArchivAttrFilter(QWidget* parent) : CDlgArchiv(parent) {}
CDlgArchivAuswertung::CDlgArchivAuswertung(QWidget* parent) : CDlgArchiv(parent) {}
CDlgArchivDarstellung::CDlgArchivDarstellung(QWidget* parent) : CDlgArchiv(parent) {}
