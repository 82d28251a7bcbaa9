#pragma once
// While it lives, the connection's error report is silent (the report shows nothing without
// the connection's login record): for writes that are tried in a batch and done again one by
// one, and for reads whose failure the caller tells itself.

#include "ExDatabase.h"

class CQuietReports {
public:
    explicit CQuietReports(CExDatabase* pDB) : m_pDB(pDB), m_pLogIn(pDB->m_pLogIn) {
        m_pDB->m_pLogIn = nullptr;
    }
    ~CQuietReports() { m_pDB->m_pLogIn = m_pLogIn; }
    CQuietReports(const CQuietReports&) = delete;
    CQuietReports& operator=(const CQuietReports&) = delete;

private:
    CExDatabase* m_pDB;
    CLogIn* m_pLogIn;
};
