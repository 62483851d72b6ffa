#pragma once
// The static field a singleton is reached through. The first instance takes it when it is made,
// and only that instance gives it back when it goes, so one process can build and tear down many
// scenes without a stale pointer. Nothing is made lazily here.
//
// Use as the last member of the class, so the field is still set while the other members go:
//     StaticInstance<ObjectPool> m_StaticInstance{Instance, this};

template <class T> class StaticInstance
{
  public:
    StaticInstance(T*& field, T* self) : m_Field(field), m_Self(self)
    {
        if (m_Field == nullptr)
        {
            m_Field = m_Self;
        }
    }
    ~StaticInstance()
    {
        if (m_Field == m_Self)
        {
            m_Field = nullptr;
        }
    }
    StaticInstance(const StaticInstance&) = delete;
    StaticInstance& operator=(const StaticInstance&) = delete;

    // True while this instance holds the field (a second instance in the scene does not).
    bool Holds() const { return m_Field == m_Self; }

  private:
    T*& m_Field;
    T* m_Self;
};
