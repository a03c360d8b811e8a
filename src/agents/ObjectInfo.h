#ifndef FRAYMARK_AGENTS_OBJECTINFO_H
#define FRAYMARK_AGENTS_OBJECTINFO_H

class Entity;

/// A snapshot of an arbitrary entity; declared for scripts, filled by nothing.
class ObjectInfo {
public:
    ObjectInfo();

protected:
    Entity* entity; ///< not owned
};

#endif
