/*
 * Saves a drawing holding one multiline and one single-line text to a temporary DWG file, reads it
 * into a second database and checks that contents and formatting survive. The handles taken while
 * adding the texts are the only link between the two databases, since each resolves a handle to
 * its own object id.
 */
#include <gmock/gmock.h>

#include <cstdio>
#include <string>

#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbOpen.h"
#include "host/graphics/AcDbMText.h"
#include "host/graphics/AcDbText.h"

namespace {

// Widens char by char, so the path must be plain ASCII; the removal at the end narrows it back the
// same way.
std::wstring tempDrawing(const char* name) {
    const std::string path = testing::TempDir() + name;
    return {path.begin(), path.end()};
}

/// Adds the entity to the drawing, closes it and answers its handle.
AcDbHandle add(AcDbDatabase& drawing, AcDbEntity* entity) {
    AcDbObjectId id;
    EXPECT_EQ(drawing.addAcDbObject(id, entity), Acad::eOk);
    entity->close();
    return id.handle();
}

template <class T>
struct Reopened {
    // A failed lookup is only recorded here, since a constructor cannot use ASSERT; callers must
    // check openStatus() before dereferencing.
    Reopened(AcDbDatabase& drawing, const AcDbHandle& handle) {
        AcDbObjectId id;
        EXPECT_EQ(drawing.getAcDbObjectId(id, false, handle), Acad::eOk);
        object.open(id, AcDb::kForRead);
    }
    AcDbObjectPointer<T> object;
};

}  // namespace

TEST(TextDrawing, TextsGoThroughTheDrawingFile) {
    const std::wstring file = tempDrawing("texts.dwg");
    AcDbHandle mtextHandle, textHandle;
    {
        // This scope destroys the first database before the reading starts, so the values checked
        // below can come only from the file.
        AcDbDatabase drawing(false);
        auto* mtext = new AcDbMText;
        mtext->setContents(L"Section A-A");
        mtext->setLocation({3, 4, 0});
        mtext->setAttachment(AcDbMText::kMiddleCenter);
        mtext->setTextHeight(2.5);
        mtext->setColorIndex(3);
        mtextHandle = add(drawing, mtext);
        textHandle = add(drawing, new AcDbText({1, 2, 0}, L"7", AcDbObjectId::kNull, 0.4));
        ASSERT_EQ(drawing.saveAs(file.c_str()), Acad::eOk);
    }
    AcDbDatabase drawing(false);
    ASSERT_EQ(drawing.readDwgFile(file.c_str()), Acad::eOk);
    const Reopened<AcDbMText> mtext(drawing, mtextHandle);
    ASSERT_EQ(mtext.object.openStatus(), Acad::eOk);
    EXPECT_STREQ(mtext.object->contents(), L"Section A-A");
    EXPECT_EQ(mtext.object->attachment(), AcDbMText::kMiddleCenter);
    EXPECT_DOUBLE_EQ(mtext.object->textHeight(), 2.5);
    EXPECT_EQ(mtext.object->colorIndex(), 3);
    const Reopened<AcDbText> text(drawing, textHandle);
    ASSERT_EQ(text.object.openStatus(), Acad::eOk);
    EXPECT_STREQ(text.object->textString(), L"7");
    EXPECT_DOUBLE_EQ(text.object->height(), 0.4);
    std::remove(std::string(file.begin(), file.end()).c_str());
}
