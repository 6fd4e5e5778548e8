#include "common/Unknown.h"

#include <gtest/gtest.h>

namespace {

// {0B7F0C41-2E6A-4D55-8C3B-7A9E61D40F11}
constexpr GUID IID_ITestFace = {
    0x0b7f0c41, 0x2e6a, 0x4d55, {0x8c, 0x3b, 0x7a, 0x9e, 0x61, 0xd4, 0x0f, 0x11}};

// {0B7F0C42-2E6A-4D55-8C3B-7A9E61D40F11}
constexpr GUID IID_INotAnswered = {
    0x0b7f0c42, 0x2e6a, 0x4d55, {0x8c, 0x3b, 0x7a, 0x9e, 0x61, 0xd4, 0x0f, 0x11}};

struct ITestFace : public IUnknown
{
    virtual int STDMETHODCALLTYPE Answer() = 0;
};

// What the objects under test report about their life.
struct Life
{
    int constructed = 0;
    int finalReleased = 0;
    int destroyed = 0;
    HRESULT finalConstructResult = S_OK;
    bool releaseInsideFinalConstruct = false;
};
Life g_life;

class CTestObject final : public CUnknownImpl<ITestFace>
{
public:
    CTestObject() { ++g_life.constructed; }
    ~CTestObject() override { ++g_life.destroyed; }

    HRESULT NonDelegatingQueryInterface(REFIID iid, void** out) override
    {
        if (out && GuidEquals(iid, IID_ITestFace))
            return HandOut(static_cast<ITestFace*>(this), out);
        return CUnknownBase::NonDelegatingQueryInterface(iid, out);
    }
    HRESULT FinalConstruct() override
    {
        if (g_life.releaseInsideFinalConstruct) {
            NonDelegatingAddRef();
            NonDelegatingRelease(); // must not destroy the half-built object
        }
        return g_life.finalConstructResult;
    }
    void FinalRelease() override { ++g_life.finalReleased; }
    int STDMETHODCALLTYPE Answer() override { return 42; }
};

// A minimal outer object that aggregates one CTestObject.
class COuter final : public IUnknown
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (GuidEquals(iid, IID_IUnknown)) {
            *out = this;
            AddRef();
            return S_OK;
        }
        return m_inner->QueryInterface(iid, out); // the inner object's faces
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_count); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--m_count); }

    IUnknown* m_inner = nullptr;
    LONG m_count = 1;
};

class UnknownObject : public testing::Test
{
protected:
    void SetUp() override { g_life = Life(); }
};

TEST_F(UnknownObject, CreationHandsOutOneReferenceAndTheLastReleaseDestroys)
{
    IUnknown* identity = nullptr;
    ASSERT_EQ(CreateUnknownObject<CTestObject>(nullptr, &identity), S_OK);
    ASSERT_NE(identity, nullptr);

    ITestFace* face = nullptr;
    ASSERT_EQ(identity->QueryInterface(IID_ITestFace, reinterpret_cast<void**>(&face)), S_OK);
    EXPECT_EQ(face->Answer(), 42);
    EXPECT_EQ(face->Release(), 1u);

    void* none = &none;
    EXPECT_EQ(identity->QueryInterface(IID_INotAnswered, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);

    EXPECT_EQ(identity->Release(), 0u);
    EXPECT_EQ(g_life.finalReleased, 1);
    EXPECT_EQ(g_life.destroyed, 1);
}

TEST_F(UnknownObject, FailedFinalConstructLeavesNothing)
{
    g_life.finalConstructResult = E_ACCESSDENIED;
    g_life.releaseInsideFinalConstruct = true;
    IUnknown* identity = reinterpret_cast<IUnknown*>(&g_life);
    EXPECT_EQ(CreateUnknownObject<CTestObject>(nullptr, &identity), E_ACCESSDENIED);
    EXPECT_EQ(identity, nullptr);
    EXPECT_EQ(g_life.constructed, 1);
    EXPECT_EQ(g_life.destroyed, 1);
    EXPECT_EQ(CreateUnknownObject<CTestObject>(nullptr, nullptr), E_POINTER);
}

TEST_F(UnknownObject, AReleaseInsideFinalConstructKeepsTheObject)
{
    g_life.releaseInsideFinalConstruct = true;
    ComPtr<ITestFace> face;
    ITestFace* raw = nullptr;
    ASSERT_EQ(CreateUnknownObjectAs<CTestObject>(IID_ITestFace, reinterpret_cast<void**>(&raw)),
              S_OK);
    face.reset(raw);
    EXPECT_EQ(g_life.destroyed, 0);
    EXPECT_EQ(face->Answer(), 42);
    face.reset();
    EXPECT_EQ(g_life.destroyed, 1);
}

TEST_F(UnknownObject, AnAggregatedObjectDelegatesAndLivesWithItsInnerUnknown)
{
    COuter outer;
    ASSERT_EQ(CreateUnknownObject<CTestObject>(&outer, &outer.m_inner), S_OK);
    ASSERT_NE(outer.m_inner, nullptr);

    // A face of the inner object counts on the outer object, and its
    // QueryInterface answers for the whole aggregate.
    ITestFace* face = nullptr;
    ASSERT_EQ(outer.m_inner->QueryInterface(IID_ITestFace, reinterpret_cast<void**>(&face)), S_OK);
    EXPECT_EQ(outer.m_count, 2);
    IUnknown* identity = nullptr;
    ASSERT_EQ(face->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)), S_OK);
    EXPECT_EQ(identity, &outer);
    identity->Release();
    face->Release();
    EXPECT_EQ(outer.m_count, 1);
    EXPECT_EQ(g_life.destroyed, 0);

    outer.m_inner->Release();
    EXPECT_EQ(g_life.finalReleased, 1);
    EXPECT_EQ(g_life.destroyed, 1);
}

TEST(GuidEquals, ComparesAllSixteenBytes)
{
    GUID other = IID_ITestFace;
    EXPECT_TRUE(GuidEquals(other, IID_ITestFace));
    other.Data4[7] ^= 1;
    EXPECT_FALSE(GuidEquals(other, IID_ITestFace));
}

} // namespace
