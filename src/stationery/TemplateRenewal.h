#pragma once
#include "platform/CDBConnection.h"

// A wedding file written by an earlier build holds the templates that build shipped. Those it still
// holds exactly as shipped are given the documents shipped now, so that new parties and Select
// Template get them; a template the couple changed, and every piece already stored, stay as they are.
namespace stationery {

// Renews the shipped templates a file holds unchanged, all in one transaction; how many it renewed.
struct TemplateRenewal {
    DbResult result;
    int renewed = 0;
};
TemplateRenewal renewShippedTemplates(CDBConnection& db);

} // namespace stationery
