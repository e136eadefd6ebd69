set(AREA_SOURCES
  BackupsDialog.h BackupsDialog.cpp
  ChangesDialog.h ChangesDialog.cpp
  CompareDialog.h CompareDialog.cpp
  DeviceDialogParts.h DeviceDialogParts.cpp
  FieldLabels.h FieldLabels.cpp
  FormBuilder.h FormBuilder.cpp
  ModelControls.h ModelControls.cpp
  OutOfRangeValues.h OutOfRangeValues.cpp
  PageButtonKeys.h PageButtonKeys.cpp
  PageRegistry.h PageRegistry.cpp
  PendingEditsPrompt.h PendingEditsPrompt.cpp
  Pictures.h Pictures.cpp
  PlantEnv.h
  PlantDataOf.h PlantDataOf.cpp
  PlantFilesWatch.h PlantFilesWatch.cpp
  PlantImageGuard.h PlantImageGuard.cpp
  PlantLinks.h PlantLinks.cpp
  PlantPage.h PlantPage.cpp
  PlantTools.h PlantTools.cpp
  PlantWindow.h PlantWindow.cpp
  RowEditDialog.h RowEditDialog.cpp
  RowKeyOpener.h RowKeyOpener.cpp
  ServerImageSync.h ServerImageSync.cpp
  SheetPrinting.h SheetPrinting.cpp
  TabOrderByPosition.h TabOrderByPosition.cpp
  UnsentChanges.h UnsentChanges.cpp
)
