// Shells of the role and writer interfaces of a control: each operation
// answers E_NOTIMPL (the comparers order nothing: 0). A control class whose
// behaviour comes later derives from them, so that its interface list is
// already the final one, and overrides the operations once it has them; a
// fake of one interface overrides just the operations it takes part in.
#pragma once

#include "com/serviceprovider.h"
#include "h/contract/controlcontract.h"

#include <cstdint>

struct ViewValueShell : IViewValue {
  [[nodiscard]] HRESULT ViewValue(const JuxLib::CJuxValue*) override { return E_NOTIMPL; }

 protected:
  ~ViewValueShell() = default;
};

struct EditValueShell : IEditValue {
  [[nodiscard]] HRESULT EditValue(const JuxLib::CJuxValue*, const char*) override {
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT ReadValue(const char*, JuxLib::CJuxValue*, JuxLib::CJuxValue*,
                                  const char*) override {
    return E_NOTIMPL;
  }

 protected:
  ~EditValueShell() = default;
};

struct ViewQueryShell : IViewQuery {
  [[nodiscard]] HRESULT ViewQuery(const char*) override { return E_NOTIMPL; }

 protected:
  ~ViewQueryShell() = default;
};

struct EditQueryShell : IEditQuery {
  [[nodiscard]] HRESULT EditQuery(const char*, const char*) override { return E_NOTIMPL; }
  [[nodiscard]] HRESULT ReadQuery(const char*, const char*, WytGuiBase::AnsiStr*,
                                  const char*) override {
    return E_NOTIMPL;
  }

 protected:
  ~EditQueryShell() = default;
};

struct ViewGroupShell : IViewGroup {
  [[nodiscard]] HRESULT GetGroupKey(JuxLib::CJuxValue*) override { return S_FALSE; }
  [[nodiscard]] HRESULT GroupValues(const JuxLib::CJuxValueArray*, const JuxLib::CJuxValueArray*,
                                    std::uint32_t, std::uint32_t, std::int32_t,
                                    JuxLib::CJuxValue*) override {
    return S_FALSE;
  }

 protected:
  ~ViewGroupShell() = default;
};

struct DataLayoutShell : IDataLayout {
  [[nodiscard]] HRESULT GetDataLayout(std::uint32_t*) override { return E_NOTIMPL; }

 protected:
  ~DataLayoutShell() = default;
};

struct CompareValuesShell : ICompareValues {
  std::int32_t CompareValues(const JuxLib::CJuxTransaction&, const JuxLib::CJuxValue&,
                             const JuxLib::CJuxValue&) override {
    return 0;
  }

 protected:
  ~CompareValuesShell() = default;
};

struct CompareGroupsShell : ICompareGroups {
  std::int32_t CompareGroups(const JuxLib::CJuxTransaction&, const JuxLib::CJuxValue&,
                             const JuxLib::CJuxValue&, std::int32_t) override {
    return 0;
  }

 protected:
  ~CompareGroupsShell() = default;
};

struct ControlRequestShell : IControlRequest {
  [[nodiscard]] HRESULT HandleRequest(const JuxLib::CJuxDictionary*, const JuxLib::CJuxValue*,
                                      std::uint8_t*) override {
    return E_NOTIMPL;
  }

 protected:
  ~ControlRequestShell() = default;
};

struct DoDefaultShell : IDoDefault {
  [[nodiscard]] HRESULT DoDefault(const JuxLib::CJuxDictionary*, JuxLib::CJuxValue*,
                                  JuxLib::CJuxValue*) override {
    return E_NOTIMPL;
  }

 protected:
  ~DoDefaultShell() = default;
};

struct DocumentWriterShell : IDocumentWriter {
  [[nodiscard]] HRESULT EnterDocument(std::int32_t, std::int32_t, const char*, const char*,
                                      std::int32_t, std::int32_t, std::int32_t, const char*,
                                      const char*, const char*, const char*, const char*,
                                      std::int32_t, const JuxLib::CJuxValue*,
                                      const JuxLib::CJuxValueArray*, const JuxLib::CJuxValueArray*,
                                      const JuxLib::CJuxValueArray*, const JuxLib::CJuxValue*,
                                      const JuxLib::CJuxValue*, const char*, std::int32_t,
                                      std::int32_t, std::int32_t, const JuxLib::CJuxValue*,
                                      std::int32_t, std::int32_t) override {
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT LeaveDocument(std::int32_t, const char*, const JuxLib::CJuxValueArray*,
                                      const char*, const char*, const char*, const char*,
                                      const char*, const char*, const char*,
                                      const JuxLib::CJuxValueArray*) override {
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT WriteDocError(const char*, const char*, std::int32_t) override {
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT WriteBreadCrumb(const JuxLib::CJuxValueArray*) override {
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT WritePageHeader(const JuxLib::CJuxValue*, const JuxLib::CJuxValue*,
                                        const JuxLib::CJuxValue*, const char*, const char*,
                                        const char*, const char*, std::int32_t, std::int32_t,
                                        std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                        std::int32_t) override {
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT SetAltText(std::int32_t, std::int32_t, std::int32_t, const char*) override {
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT BeginPageData() override { return E_NOTIMPL; }
  [[nodiscard]] HRESULT BeginCaptionData(const char*) override { return E_NOTIMPL; }
  [[nodiscard]] HRESULT WriteCaptionData(const char*, const char*) override { return E_NOTIMPL; }
  [[nodiscard]] HRESULT EndElementEmpty(std::uint64_t, std::uint64_t, std::uint64_t) override {
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT WriteObjectInfo(const JuxLib::CJuxValue*, const JuxLib::CJuxValueArray*,
                                        const JuxLib::CJuxValue*, const char*,
                                        std::int64_t) override {
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT EndElement(std::uint64_t, std::uint64_t, std::uint64_t) override {
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT WriteHelpInformation(const char*, const char*, const char*,
                                             const char*) override {
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT WriteDocInformation(const char*, const char*, const char*) override {
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT WriteControlEvent(const char*, const char*, const char*, const char*,
                                          const char*) override {
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT ControlContainerEnter(const char*, const char*,
                                              const JuxLib::CJuxValueArray*,
                                              const JuxLib::CJuxValueArray*,
                                              const JuxLib::CJuxValueArray*) override {
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT ControlContainerLeave(std::int32_t, std::int32_t, std::int32_t,
                                              const JuxLib::CJuxValueArray*,
                                              std::int32_t) override {
    return E_NOTIMPL;
  }

 protected:
  ~DocumentWriterShell() = default;
};

struct ListViewWriterShell : IListViewWriter {
  [[nodiscard]] HRESULT BeginList(std::int32_t, std::int32_t, std::int32_t, const char*,
                                  const char*, std::int32_t, std::int32_t, std::int32_t,
                                  std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                  std::int32_t) override {
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT EndList(std::int32_t, std::uint64_t, const char*) override {
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT WriteSelectTool(std::int32_t, std::int32_t) override { return E_NOTIMPL; }
  [[nodiscard]] HRESULT EndSelectTool() override { return S_OK; }
  [[nodiscard]] HRESULT WriteNavigation(std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                        std::uint8_t, std::uint8_t) override {
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT BeginOverview() override { return E_NOTIMPL; }
  [[nodiscard]] HRESULT EndOverview() override { return E_NOTIMPL; }
  [[nodiscard]] HRESULT WriteOverviewEntry(const JuxLib::CJuxValue*, const char*,
                                           std::int32_t) override {
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT WriteListIdent(const char*, const char*) override { return E_NOTIMPL; }
  [[nodiscard]] HRESULT BeginListHead() override { return E_NOTIMPL; }
  [[nodiscard]] HRESULT EndListHead() override { return E_NOTIMPL; }
  [[nodiscard]] HRESULT WriteColumnEntry(std::int32_t, std::int32_t, const char*, const char*,
                                         std::int32_t) override {
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT WriteHeadEntry(std::int32_t, std::int32_t, const JuxLib::CJuxValue*,
                                       std::int32_t, std::int32_t, std::int32_t, const char*,
                                       std::int32_t, std::int32_t, const char*, const char*,
                                       std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                       std::int32_t) override {
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT EndHeadEntry(std::uint64_t, std::uint64_t, std::uint64_t) override {
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT BeginGroupHead(const char*, const char*, std::int32_t,
                                       std::int32_t) override {
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT EndGroupHead(const char*) override { return E_NOTIMPL; }
  [[nodiscard]] HRESULT BeginListBody() override { return E_NOTIMPL; }
  [[nodiscard]] HRESULT EndListBody() override { return E_NOTIMPL; }
  [[nodiscard]] HRESULT BeginListData(std::int32_t, const JuxLib::CJuxValue*, const char*,
                                      const char*, std::int32_t, const JuxLib::CJuxValue*,
                                      const JuxLib::CJuxValue*) override {
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT EndListData() override { return E_NOTIMPL; }
  [[nodiscard]] HRESULT BeginDataLeader(std::uint64_t, std::int32_t, std::int32_t) override {
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT EndDataLeader() override { return E_NOTIMPL; }
  [[nodiscard]] HRESULT BeginDataEntry(std::int32_t, const char*, std::int32_t) override {
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT EndDataEntry(const char*) override { return E_NOTIMPL; }
  [[nodiscard]] HRESULT BeginAggregation(const char*, const char*, const char*,
                                         std::int32_t) override {
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT EndAggregation(const char*, std::uint8_t) override { return E_NOTIMPL; }
  [[nodiscard]] HRESULT BeginStreamingCriteria() override { return E_NOTIMPL; }
  [[nodiscard]] HRESULT EndStreamingCriteria() override { return E_NOTIMPL; }
  [[nodiscard]] HRESULT BeginSortColumn(const char*, const char*) override { return E_NOTIMPL; }
  [[nodiscard]] HRESULT EndSortColumn() override { return E_NOTIMPL; }
  [[nodiscard]] HRESULT BeginGroupColumn(const char*, const char*) override { return E_NOTIMPL; }
  [[nodiscard]] HRESULT EndGroupColumn() override { return E_NOTIMPL; }
  [[nodiscard]] HRESULT BeginFilterColumn(const char*, const char*) override { return E_NOTIMPL; }
  [[nodiscard]] HRESULT EndFilterColumn() override { return E_NOTIMPL; }

 protected:
  ~ListViewWriterShell() = default;
};

struct FlatViewWriterShell : IFlatViewWriter {
  [[nodiscard]] HRESULT ListEnter(std::int32_t, std::int32_t, std::int32_t) override {
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT ListLeave() override { return E_NOTIMPL; }
  [[nodiscard]] HRESULT ViewEnter(std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                  const JuxLib::CJuxValueArray*) override {
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT ViewLeave(std::uint8_t) override { return E_NOTIMPL; }
  [[nodiscard]] HRESULT BeginGridRow() override { return E_NOTIMPL; }
  [[nodiscard]] HRESULT EndGridRow(std::uint64_t, std::uint64_t, std::uint64_t) override {
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT BeginGridEntry(const char*, std::int32_t, std::int32_t, std::int32_t,
                                       std::int32_t, const char*, const char*, const char*,
                                       const char*) override {
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT EndGridEntry(std::uint64_t, std::uint64_t, std::uint64_t) override {
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT WriteViewEntryHead(const char*, std::int32_t, std::int32_t) override {
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT WriteViewEntryData(std::int32_t, std::int32_t, const char*, const char*,
                                           std::int32_t, const char*) override {
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT EndViewEntry(std::uint64_t, std::uint64_t, std::uint64_t) override {
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT WriteFloatEntry(std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                        const char*, const char*, const char*, const char*,
                                        const char*, std::int32_t,
                                        const JuxLib::CJuxValueArray*) override {
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT WriteFlatInfo(const char*, const char*, const char*, const char*,
                                      std::int32_t, const char*, std::int32_t) override {
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT WriteFlatHelp(const char*, const char*) override { return E_NOTIMPL; }
  [[nodiscard]] HRESULT EndElement() override { return E_NOTIMPL; }
  [[nodiscard]] HRESULT BeginValue(const char*, const char*) override { return E_NOTIMPL; }
  [[nodiscard]] HRESULT EndValue(const char*, std::uint8_t) override { return E_NOTIMPL; }
  [[nodiscard]] HRESULT BeginViewSection(const char*) override { return E_NOTIMPL; }
  [[nodiscard]] HRESULT EndViewSection() override { return E_NOTIMPL; }

 protected:
  ~FlatViewWriterShell() = default;
};

struct ListWriterShell : IListWriter {
  [[nodiscard]] HRESULT ListEnter() override { return E_NOTIMPL; }
  [[nodiscard]] HRESULT ListLeave() override { return E_NOTIMPL; }
  [[nodiscard]] HRESULT ValueEnter() override { return E_NOTIMPL; }
  [[nodiscard]] HRESULT ValueLeave() override { return E_NOTIMPL; }

 protected:
  ~ListWriterShell() = default;
};

struct InplaceWriterShell : IInplaceWriter {
  [[nodiscard]] HRESULT BeginInplace() override { return E_NOTIMPL; }
  [[nodiscard]] HRESULT EndInplace(const char*, const JuxLib::CJuxValueArray*, std::uint8_t,
                                   std::uint8_t) override {
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT WriteInplaceMenu(const JuxLib::CJuxDictionary*) override {
    return E_NOTIMPL;
  }

 protected:
  ~InplaceWriterShell() = default;
};

struct PortalWriterShell : IPortalWriter {
  [[nodiscard]] HRESULT WritePortal(const char*) override { return E_NOTIMPL; }
  [[nodiscard]] HRESULT EndPortal(const JuxLib::CJuxValue*, std::uint64_t, const char*,
                                  const char*) override {
    return E_NOTIMPL;
  }

 protected:
  ~PortalWriterShell() = default;
};

struct TaskWriterShell : ITaskWriter {
  [[nodiscard]] HRESULT WriteTasks(const JuxLib::CJuxValue*, const JuxLib::CJuxValue*, std::uint8_t,
                                   std::uint8_t, const JuxLib::CJuxValue*,
                                   const JuxLib::CJuxValueArray*) override {
    return E_NOTIMPL;
  }

 protected:
  ~TaskWriterShell() = default;
};

struct StackDashboardWriterShell : IStackDashboardWriter {
  [[nodiscard]] HRESULT WriteStack(const JuxLib::CJuxValue*) override { return E_NOTIMPL; }

 protected:
  ~StackDashboardWriterShell() = default;
};

struct TemplateShell : ITemplate {
  [[nodiscard]] HRESULT GetTemplateLook(JuxLib::CJuxValue*, JuxLib::CJuxValue*) override {
    return S_FALSE;
  }
  [[nodiscard]] HRESULT SetTemplateName(const char*) override { return E_NOTIMPL; }

 protected:
  ~TemplateShell() = default;
};

struct ServiceProviderShell : IServiceProvider {
  [[nodiscard]] HRESULT QueryService(REFGUID, REFIID, void** ppv) override {
    if (ppv != nullptr) *ppv = nullptr;
    return E_NOTIMPL;
  }

 protected:
  ~ServiceProviderShell() = default;
};
