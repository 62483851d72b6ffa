#pragma once
// The obstacles' side of the contact protocol: a contact whose other node carries one of the tags an
// obstacle reacts to goes to the contact router, which picks the handler for what hit it.

#include <initializer_list>
#include <string_view>

class Node;
class StaticObject;

namespace ObstacleContact
{
// True when the node carried an accepted tag and was handed to the router.
bool OnDispatch(StaticObject* obstacle, Node* other, std::initializer_list<std::string_view> acceptedTags);
} // namespace ObstacleContact
