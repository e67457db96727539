#pragma once
// Whether an object's class is exactly a given one, asked of every sign a save writes.

#include <typeinfo>

// Whether type is the type information of T itself (not of a class made from T). In one program a
// class's type information is one object, and its address answers. A shared library may hold a
// copy of its own, which only the name tells apart; comparing the names is a string compare each
// time they differ, and on a save that was most of what the question cost. Names of different
// classes mostly differ in their first character (their length), which answers without the compare.
template <class T> bool IsExactClass(const std::type_info& type) {
    if (&type == &typeid(T)) {
        return true;
    }
    if (type.name()[0] != typeid(T).name()[0]) {
        return false;
    }
    return type == typeid(T);
}
