// The paint window Form3: a canvas on which the user paints discs with a
// brush or white discs as an eraser, lays up to six pictures and a full-size
// picture over the painting, moves, resizes and freezes them, undoes strokes
// from snapshot files in the settings folder, saves the painting as a bitmap
// and prints it.
//
// The canvas Malen keeps two layers (see platform/model/surface.h): the
// persistent image, written while AutoRedraw is on, which is what is saved
// and snapshotted, and the overlay, in which pictures are shown while they
// are being placed.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/bitmap_names.h"
#include "common/window_names.h"
#include "platform/model/form.h"
#include "platform/model/frame.h"
#include "platform/model/label.h"
#include "platform/model/menu.h"
#include "platform/model/picture_box.h"
#include "platform/model/picture_cache.h"
#include "platform/model/text_box.h"
#include "platform/services/services.h"
#include "texts/text_tables.h"

namespace kv {

class Program;

// What the next RedrawBilder does.
enum PaintActionMode : Integer {
  kActionShow = 0,
  kActionMove = 1,
  kActionFreeResize = 2,
  kActionProportionalResize = 22,
  kActionPrint = 3,
  kActionFreeze = 4,
  kActionClear = -4,
};

// No picture chosen for moving or resizing.
constexpr Integer kNoPicture = -99;
// The slot argument of the redraws that handle every picture at once.
constexpr Integer kAllPictures = 9;

// The rectangle of a placed picture, in twips; a 0 means "not set yet".
struct PictureRect {
  Single left = 0, top = 0, width = 0, height = 0;
  bool operator==(const PictureRect&) const = default;
};

class Form3 : public Form {
 public:
  static constexpr WindowId<Form3> kWindow{win::Form3.name};
  Form3(Program& program, WindowSystem& windows);

  // ---- controls ----
  PictureBox& Malen;       // the canvas
  Frame& FrameFaktor;      // the brush-factor input, on the canvas
  TextBox& TextFaktor;
  Label& LabelFaktor;
  PictureBox& P1;          // hidden: measures pictures
  CommonDialogState DialogForm3;

  Menu& mnuDrucken;
  Menu& mnuQuerformat;
  Menu& mnuHochformat;
  Menu& mnuSave;
  Menu& mnuFarbe;
  Menu& mnuFarbeInnen;
  Menu& mnuFarbeRand;
  Menu& mnuCMDPinselX;
  Menu& mnucmdPinselFaktor;
  std::array<Menu*, 21> mnucmdPinsel{};   // "Brush 1" to "Brush 20" at 1 to 20
  Menu& mnucmdRubber;
  std::array<Menu*, 8> mnucmdRubberItem{};  // "Eraser 1" to "Eraser 7" at 1 to 7
  Menu& mnuLeeren;
  Menu& mnuUnDo;
  Menu& mnuLoad;
  Menu& mnuVollBild;
  std::array<Menu*, 7> mnuLoadBild{};     // "Load picture n" at n
  Menu& mnuBildVerschieben;
  std::array<Menu*, 7> mnuBildNVerschieben{};  // "Move picture n" at n
  Menu& mnuBildgrößeÄndern;
  Menu& mnuProportional;
  std::array<Menu*, 7> mnupBildaendern{};  // proportional items at n
  Menu& mnuBeliebig;
  std::array<Menu*, 7> mnuBildaendern{};   // freestyle items at n
  Menu& mnuActionaus;
  Menu& mnuHelp;
  Menu& mnuInfo;
  Menu& mnuAboutKVL;
  Menu& cmdBack;
  Menu& mnuEnd;

  // ---- public variables ----
  double gRadius = 0;               // brush radius in twips
  Integer gRubber = 0;              // radius of the right-button erase
  Long gForecolorPalette1 = 0;      // fill colour of the brush
  Long gForecolorPalette2 = 0;      // border colour of the brush
  Long farbe = 0;                   // the border colour as the last disc used it
  bool gMalenflag = false;          // paint mode
  bool gDispActionflag = false;     // move mode
  bool gSizeChangeflag = false;     // resize mode
  Integer gN = 0;                   // undo ring pointer, 0 to 10
  bool gLeeren = false;             // the canvas was emptied: the next load shows no dialog
  Integer gLeerenKenn = 0;          // 1: the Empty menu only deletes the snapshot files

  // Shows this window's help page (replaceable, so tests can watch the order of steps).
  std::function<void()> ShowInfoPageMalen;

  // ---- public methods ----
  // Measures the picture of one slot (0 to 6): its width over its height.
  // Every other slot's factor becomes the marker 999.
  void Bildfaktoren(Integer slot);
  void All3false();
  void PicColorforgIndex1();
  void PicColorforgIndex2();
  // Empties every picture slot and deletes the undo snapshots silently.
  void BFesthalten();

  // ---- event handlers ----
  void Form_Load() override;
  void Form_Activate() override;
  void Form_DragOver(Control& source, Single x, Single y, Integer state) override;
  void Form_Unload(Integer& cancel) override;

  void Malen_MouseDown(Integer button, Integer shift, Single x, Single y);
  void Malen_MouseMove(Integer button, Integer shift, Single x, Single y);
  void Malen_MouseUp(Integer button, Integer shift, Single x, Single y);
  void Malen_DragOver(Control& source, Single x, Single y, Integer state);
  void P1_DragOver(Control& source, Single x, Single y, Integer state);
  void FrameFaktor_DragOver(Control& source, Single x, Single y, Integer state);
  void TextFaktor_KeyPress(Integer& keyAscii);
  void LabelFaktor_Click();

  void mnucmdPinsel_Click(int n);      // "Brush n"
  void mnucmdRubber_Click();           // the "Eraser" menu opens
  void mnucmdRubberItem_Click(int n);  // "Eraser n"
  void mnucmdPinselFaktor_Click();
  void mnuFarbeInnen_Click();
  void mnuFarbeRand_Click();

  void mnuUnDo_Click();
  void mnuLeeren_Click();

  void mnuLoad_Click();
  void mnuVollBild_Click();
  void mnuLoadBild_Click(int n);
  void mnuBildVerschieben_Click();
  void mnuBildNVerschieben_Click(int n);
  void mnuBildgrößeÄndern_Click();
  void mnuProportional_Click();
  void mnupBildaendern_Click(int n);
  void mnuBeliebig_Click();
  void mnuBildaendern_Click(int n);
  void mnuActionaus_Click();

  void mnuSave_Click();
  void mnuDrucken_Click();
  void mnuQuerformat_Click();
  void mnuHochformat_Click();

  void cmdBack_Click();
  void mnuInfo_Click();
  void mnuAboutKVL_Click();
  void mnuEnd_Click();

  // ---- the window's private state, readable for inspection ----
  const std::string& BildName(int slot) const { return pBildName.at(slot); }
  double BildFaktor(int slot) const { return pBildFaktor.at(slot); }
  const PictureRect& BildRect(int k) const { return pBildRect.at(k); }
  Integer ActionMode() const { return pActionMode; }
  Integer BildNr() const { return pBildNr; }
  Long KlickX() const { return pKlickX; }
  Long KlickY() const { return pKlickY; }
  const std::string& SaveFile() const { return pSaveFile; }
  Integer Savedflag() const { return pSavedflag; }
  Integer Druckflag() const { return pDruckflag; }

  // The files this window writes.
  std::string SnapshotPath(int k) const;  // undo snapshot k (1 to 10)
  std::string StrokeFile() const;         // the painting kept after each stroke
  std::string FreezeFile() const;         // written by the freeze
  std::string PrintFile() const;          // written by a print
  // The slots' pictures as last read and scaled.
  PictureCache& Pictures() { return pictures_; }

 private:
  void RedrawBilder(Integer slot);
  void DrawAllPictures(Single canvasWidth, Single canvasHeight);
  void DrawPicture(int slot, Single left, Single top, Single width, Single height);
  void SaveUndoSnapshot();
  void LoadUndoSnapshot();
  void DeleteSnapshots();
  void LoadBild(Integer slot, Integer mode);
  void PrintPainting(int orientation);
  // Freezes the pictures and writes the painting: to the print file, or to
  // the name the save dialog gives. False when the dialog was cancelled or
  // the file could not be written (with a message).
  bool SavePainting(bool forPrint);
  void SetUpFileDialog(long flags);
  void ChooseColor(Long& target);

  Program& program_;
  // Menus with their captions, in the order the load sets them.
  struct MenuCaption {
    Menu* menu;
    Tbl table;
    int element;
  };
  std::vector<MenuCaption> menuCaptions_;

  std::array<std::string, 7> pBildName;
  std::array<double, 7> pBildFaktor{};  // 0 until the first measuring
  std::array<PictureRect, 7> pBildRect{};  // pictures 1 to 6; element 0 unused
  // Every press redraws every picture: one entry per slot.
  PictureCache pictures_{7};
  Integer pActionMode = kActionShow;
  Integer pBildNr = 0;
  // The last press point. Held wider than the screen's twips can reach, so a
  // press on a large screen is never lost to an overflow.
  Long pKlickX = 0, pKlickY = 0;
  std::string pSaveFile;
  Integer pSavedflag = 0;
  Integer pDruckflag = 0;
};

}  // namespace kv
