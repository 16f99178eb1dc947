// Dialogs 2900 and 3000, the text and vector pages of the annotation notebook.
#include "quendal/ui/resources/annotation_texts.h"
#include "quendal/ui/resources/page_templates.h"
#include "quendal/ui/resources/page_template_items.h"

namespace resources {

namespace {

using namespace page_items;
namespace texts = annotation_texts;

// The page area of the annotation notebook.
constexpr LONG kPageWidth = 180;
// Positions count from the lower left corner with y upwards, as in OS/2 dialogs: a group at y 80
// with height 74 ends at 154, two units below the page's top.
constexpr LONG kPageHeight = 156;

// Appends the bottom row that both pages share. It sits at y 3, so a page's own items must stay
// clear of that strip.
void AddButtons(pm::DialogTemplate& t)
{
    // The three buttons fill the width with gaps of 4: 6 + 50 = 56, 60 + 44 = 104, 108 + 66 = 174.
    // Widening one means moving the next.
    t.items.push_back(Button(ids::kCmdApplyAnnotations, texts::kApply.c_str(), 6, 3, 50, true));
    t.items.push_back(Button(ids::kCmdOkAnnotations, texts::kOk.c_str(), 60, 3, 44));
    t.items.push_back(Button(ids::kCmdAddAnnotationPair, texts::kAdd.c_str(), 108, 3, 66));
}

pm::DialogTemplate TextPage()
{
    pm::DialogTemplate t = Page(kPageWidth, kPageHeight);
    // Plain labels and groups share kStaticLabel, so that id cannot single out one of them.
    t.items.push_back(Group(ids::kStaticLabel, texts::kTextGroup.c_str(), 4, 80, 172, 74));
    t.items.push_back(Entry(ids::kTextPageText, 10, 127, 160));
    t.items.push_back(Label(ids::kStaticLabel, texts::kFont.c_str(), 10, 113, 20));
    // Each item starts where its label ends, 10 + 20 = 30, and the row closes at 140 + 30 = 170,
    // level with the text entry above.
    t.items.push_back(FontList(ids::kTextPageFont, 30, 112, 64));
    t.items.push_back(Label(ids::kStaticLabel, texts::kFontSize.c_str(), 98, 113, 42));
    t.items.push_back(Spin(ids::kTextPageSize, 140, 112, 30));
    t.items.push_back(Label(ids::kStaticLabel, texts::kAngle.c_str(), 10, 98, 28));
    t.items.push_back(Spin(ids::kTextPageAngle, 38, 97, 32));
    t.items.push_back(Label(ids::kStaticLabel, texts::kLineSpacing.c_str(), 80, 98, 56));
    t.items.push_back(Spin(ids::kTextPageLineSpacing, 138, 97, 32));
    t.items.push_back(Button(ids::kCmdTextPageColour, texts::kColour.c_str(), 10, 82, 40));
    t.items.push_back(Swatch(ids::kTextPageColourSwatch, 54, 84));

    // Its top is 30 + 48 = 78, which leaves two units to the text group at 80.
    t.items.push_back(Group(ids::kStaticLabel, texts::kBoxGroup.c_str(), 4, 30, 172, 48));
    t.items.push_back(CheckBox(ids::kTextPageBox, texts::kShowBox.c_str(), 10, 59, 76));
    t.items.push_back(CheckBox(ids::kTextPageBoxFill, texts::kFillBox.c_str(), 92, 59, 76));
    t.items.push_back(CheckBox(ids::kTextPageFrame, texts::kFrameInForeground.c_str(), 10, 47, 140));
    // Has an id of its own, unlike the other labels here, so it can be addressed separately.
    t.items.push_back(Label(ids::kTextPageBoxLengthLabel, texts::kBoxLength.c_str(), 10, 34, 36));
    t.items.push_back(Spin(ids::kTextPageBoxLength, 46, 33, 32));
    t.items.push_back(Button(ids::kCmdTextPageBoxColour, texts::kColour.c_str(), 92, 32, 40));
    t.items.push_back(Swatch(ids::kTextPageBoxSwatch, 136, 34));

    // Stands outside both groups, between the box group's lower edge at 30 and the buttons.
    t.items.push_back(CheckBox(ids::kTextPagePlace, texts::kPlaceAgain.c_str(), 8, 19, 100));
    AddButtons(t);
    return t;
}

pm::DialogTemplate VectorPage()
{
    pm::DialogTemplate t = Page(kPageWidth, kPageHeight);
    // Ends at 154 like the text page's upper group, but reaches down to 20 because both mouse
    // check boxes lie inside it.
    t.items.push_back(Group(ids::kStaticLabel, texts::kVectorGroup.c_str(), 4, 20, 172, 134));
    t.items.push_back(CheckBox(ids::kVectorPageShow, texts::kShowVector.c_str(), 10, 132, 110));
    // The order must match the radio button ids, and the array needs at least kVectorPageHeadCount
    // entries, since the loop indexes it unchecked.
    const char* heads[] = {texts::kNoHead.c_str(), texts::kOneHead.c_str(), texts::kTwoHeads.c_str()};
    // The ids run on from kVectorPageFirstHead without gaps. With y falling by 12, the three
    // buttons stand at 114, 102 and 90; a fourth at 78 would crowd the line width row at 73.
    for (int k = 0; k < ids::kVectorPageHeadCount; ++k)
        t.items.push_back(
            Radio(ids::kVectorPageFirstHead + static_cast<ULONG>(k), heads[k], 10, 114 - 12 * k, 130, k == 0));
    t.items.push_back(Label(ids::kVectorPageWidthLabel, texts::kLineWidth.c_str(), 10, 73, 44));
    t.items.push_back(Spin(ids::kVectorPageWidth, 56, 72, 30));
    t.items.push_back(Button(ids::kCmdVectorPageColour, texts::kColour.c_str(), 10, 54, 40));
    t.items.push_back(Swatch(ids::kVectorPageColourSwatch, 54, 56));
    t.items.push_back(CheckBox(ids::kVectorPagePlace, texts::kPlaceAgain.c_str(), 10, 38, 100));
    t.items.push_back(CheckBox(ids::kVectorPageMove, texts::kMove.c_str(), 10, 26, 100));
    AddButtons(t);
    return t;
}

} // namespace

void RegisterAnnotationPageTemplates()
{
    // Both templates are built afresh at every call; there is no once flag as in
    // notebook_pages::RegisterTemplates.
    pm::RegisterDialogTemplate(ids::kPageText, TextPage());
    pm::RegisterDialogTemplate(ids::kPageVector, VectorPage());
}

} // namespace resources
