#pragma once

#include <string>
#include <vector>

class AcDbDatabase;

/// One row of the member table.
struct MemberRow {
    std::wstring mark;
    std::wstring section;
    double length = 0;  // millimetres
    double volume = 0;  // cubic millimetres
    double weight = 0;  // kilograms
};

/// Models the platform into the working drawing. False, with a message, when a piece cannot be built.
bool buildPlatform(std::wstring& error);

/// Rebuilds the body of every member of the drawing's model space and answers the table, in drawing order.
std::vector<MemberRow> rebuildMembers(AcDbDatabase& drawing);

/// The objects of model space that opened as proxies: per class, its count and its notice.
struct ProxyRow {
    std::wstring className;
    int count = 0;
    std::wstring notice;
};
std::vector<ProxyRow> proxiesOf(AcDbDatabase& drawing);

/// Draws every entity of model space into a picture file. False, with a message, when it cannot be written.
bool writePicture(AcDbDatabase& drawing, const std::wstring& fileName, std::wstring& error);

void printMembers(const std::vector<MemberRow>& rows);
void printProxies(const std::vector<ProxyRow>& rows);
