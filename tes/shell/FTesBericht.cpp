#include "FTesBericht.h"

CFTesBericht::CFTesBericht(QWidget* parent) : CPaneFrame(QStringLiteral("ReportToolBar"), parent) {}

CFTesBericht::~CFTesBericht() = default;

void CFTesBericht::CreateReportView() {
    // The report's place: an empty page until the report view draws the address on it.
    CreateView();
}

void CFTesBericht::DestroyReportView() {
    DestroyView();
}

void CFTesBericht::ShowReport(long) {}
