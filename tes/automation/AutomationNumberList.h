#pragma once
// The address number list that outside programs walk: the numbers of the red addresses in the
// order the list reports them, or of every address of the list, as the last call left it.

#include <QList>

#include <cstdint>

class CAutomationHost;

class CAutomationNumberList {
public:
    explicit CAutomationNumberList(CAutomationHost& host) : m_host(host) {}

    // Replaces the list by the numbers of the red addresses (marked) or of every address of
    // the list, and returns its length; -1 and the list as it was while nobody is logged on.
    long ErfrageTesNrListe(bool marked);
    // The number at 1-based position index of the list as the last call above left it; -1
    // while nobody is logged on or outside the list.
    long EntnehmeTesNrListe(long index) const;

private:
    CAutomationHost& m_host;
    QList<uint32_t> m_arrTesNr;
};
