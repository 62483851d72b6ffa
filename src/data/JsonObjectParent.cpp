/*
 * Gives a stage entry an initialiser that does nothing and a name lookup that falls back to a
 * static empty string, because the returned reference must outlive the call.
 */
#include "data/JsonObjectParent.h"

void JsonObjectParent::OnInit(Vector2, float, const std::string&) {}

const std::string& JsonObjectParent::ObjectName() const
{
    static const std::string empty;
    return strName ? *strName : empty;
}
