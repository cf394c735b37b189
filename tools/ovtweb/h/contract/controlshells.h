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
  HRESULT ViewValue(const JuxLib::CJuxValue*) override { return E_NOTIMPL; }

 protected:
  ~ViewValueShell() = default;
};

struct EditValueShell : IEditValue {
  HRESULT EditValue(const JuxLib::CJuxValue*, const char*) override { return E_NOTIMPL; }
  HRESULT ReadValue(const char*, JuxLib::CJuxValue*, JuxLib::CJuxValue*, const char*) override {
    return E_NOTIMPL;
  }

 protected:
  ~EditValueShell() = default;
};

struct ViewQueryShell : IViewQuery {
  HRESULT ViewQuery(const char*) override { return E_NOTIMPL; }

 protected:
  ~ViewQueryShell() = default;
};

struct EditQueryShell : IEditQuery {
  HRESULT EditQuery(const char*, const char*) override { return E_NOTIMPL; }
  HRESULT ReadQuery(const char*, const char*, WytGuiBase::AnsiStr*, const char*) override {
    return E_NOTIMPL;
  }

 protected:
  ~EditQueryShell() = default;
};

struct ViewGroupShell : IViewGroup {
  HRESULT GetGroupKey(JuxLib::CJuxValue*) override { return S_FALSE; }
  HRESULT GroupValues(const JuxLib::CJuxValueArray*, const JuxLib::CJuxValueArray*, std::uint32_t,
                      std::uint32_t, std::int32_t, JuxLib::CJuxValue*) override {
    return S_FALSE;
  }

 protected:
  ~ViewGroupShell() = default;
};

struct DataLayoutShell : IDataLayout {
  HRESULT GetDataLayout(std::uint32_t*) override { return E_NOTIMPL; }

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
  HRESULT HandleRequest(const JuxLib::CJuxDictionary*, const JuxLib::CJuxValue*,
                        std::uint8_t*) override {
    return E_NOTIMPL;
  }

 protected:
  ~ControlRequestShell() = default;
};

struct DoDefaultShell : IDoDefault {
  HRESULT DoDefault(const JuxLib::CJuxDictionary*, JuxLib::CJuxValue*,
                    JuxLib::CJuxValue*) override {
    return E_NOTIMPL;
  }

 protected:
  ~DoDefaultShell() = default;
};

struct DocumentWriterShell : IDocumentWriter {
  HRESULT EnterDocument(std::int32_t, std::int32_t, const char*, const char*, std::int32_t,
                        std::int32_t, std::int32_t, const char*, const char*, const char*,
                        const char*, const char*, std::int32_t, const JuxLib::CJuxValue*,
                        const JuxLib::CJuxValueArray*, const JuxLib::CJuxValueArray*,
                        const JuxLib::CJuxValueArray*, const JuxLib::CJuxValue*,
                        const JuxLib::CJuxValue*, const char*, std::int32_t, std::int32_t,
                        std::int32_t, const JuxLib::CJuxValue*, std::int32_t,
                        std::int32_t) override {
    return E_NOTIMPL;
  }
  HRESULT LeaveDocument(std::int32_t, const char*, const JuxLib::CJuxValueArray*, const char*,
                        const char*, const char*, const char*, const char*, const char*,
                        const char*, const JuxLib::CJuxValueArray*) override {
    return E_NOTIMPL;
  }
  HRESULT WriteDocError(const char*, const char*, std::int32_t) override { return E_NOTIMPL; }
  HRESULT WriteBreadCrumb(const JuxLib::CJuxValueArray*) override { return E_NOTIMPL; }
  HRESULT WritePageHeader(const JuxLib::CJuxValue*, const JuxLib::CJuxValue*,
                          const JuxLib::CJuxValue*, const char*, const char*, const char*,
                          const char*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                          std::int32_t, std::int32_t, std::int32_t) override {
    return E_NOTIMPL;
  }
  HRESULT SetAltText(std::int32_t, std::int32_t, std::int32_t, const char*) override {
    return E_NOTIMPL;
  }
  HRESULT BeginPageData() override { return E_NOTIMPL; }
  HRESULT BeginCaptionData(const char*) override { return E_NOTIMPL; }
  HRESULT WriteCaptionData(const char*, const char*) override { return E_NOTIMPL; }
  HRESULT EndElementEmpty(std::uint64_t, std::uint64_t, std::uint64_t) override {
    return E_NOTIMPL;
  }
  HRESULT WriteObjectInfo(const JuxLib::CJuxValue*, const JuxLib::CJuxValueArray*,
                          const JuxLib::CJuxValue*, const char*, std::int64_t) override {
    return E_NOTIMPL;
  }
  HRESULT EndElement(std::uint64_t, std::uint64_t, std::uint64_t) override { return E_NOTIMPL; }
  HRESULT WriteHelpInformation(const char*, const char*, const char*, const char*) override {
    return E_NOTIMPL;
  }
  HRESULT WriteDocInformation(const char*, const char*, const char*) override { return E_NOTIMPL; }
  HRESULT WriteControlEvent(const char*, const char*, const char*, const char*,
                            const char*) override {
    return E_NOTIMPL;
  }
  HRESULT ControlContainerEnter(const char*, const char*, const JuxLib::CJuxValueArray*,
                                const JuxLib::CJuxValueArray*,
                                const JuxLib::CJuxValueArray*) override {
    return E_NOTIMPL;
  }
  HRESULT ControlContainerLeave(std::int32_t, std::int32_t, std::int32_t,
                                const JuxLib::CJuxValueArray*, std::int32_t) override {
    return E_NOTIMPL;
  }

 protected:
  ~DocumentWriterShell() = default;
};

struct ListViewWriterShell : IListViewWriter {
  HRESULT BeginList(std::int32_t, std::int32_t, std::int32_t, const char*, const char*,
                    std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                    std::int32_t, std::int32_t, std::int32_t) override {
    return E_NOTIMPL;
  }
  HRESULT EndList(std::int32_t, std::uint64_t, const char*) override { return E_NOTIMPL; }
  HRESULT WriteSelectTool(std::uint64_t, std::int32_t) override { return E_NOTIMPL; }
  HRESULT EndSelectTool() override { return S_OK; }
  HRESULT WriteNavigation(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::uint8_t,
                          std::uint8_t) override {
    return E_NOTIMPL;
  }
  HRESULT BeginOverview() override { return E_NOTIMPL; }
  HRESULT EndOverview() override { return E_NOTIMPL; }
  HRESULT WriteOverviewEntry(const JuxLib::CJuxValue*, const char*, std::int32_t) override {
    return E_NOTIMPL;
  }
  HRESULT WriteListIdent(const char*, const char*) override { return E_NOTIMPL; }
  HRESULT BeginListHead() override { return E_NOTIMPL; }
  HRESULT EndListHead() override { return E_NOTIMPL; }
  HRESULT WriteColumnEntry(std::int32_t, std::int32_t, const char*, const char*,
                           std::int32_t) override {
    return E_NOTIMPL;
  }
  HRESULT WriteHeadEntry(std::int32_t, std::int32_t, const JuxLib::CJuxValue*, std::int32_t,
                         std::int32_t, std::int32_t, const char*, std::int32_t, std::int32_t,
                         const char*, const char*, std::int32_t, std::int32_t, std::int32_t,
                         std::int32_t, std::int32_t) override {
    return E_NOTIMPL;
  }
  HRESULT EndHeadEntry(std::uint64_t, std::uint64_t, std::uint64_t) override { return E_NOTIMPL; }
  HRESULT BeginGroupHead(const char*, const char*, std::int32_t, std::int32_t) override {
    return E_NOTIMPL;
  }
  HRESULT EndGroupHead(const char*) override { return E_NOTIMPL; }
  HRESULT BeginListBody() override { return E_NOTIMPL; }
  HRESULT EndListBody() override { return E_NOTIMPL; }
  HRESULT BeginListData(std::int32_t, const JuxLib::CJuxValue*, const char*, const char*,
                        std::int32_t, const JuxLib::CJuxValue*, std::uint64_t) override {
    return E_NOTIMPL;
  }
  HRESULT EndListData() override { return E_NOTIMPL; }
  HRESULT BeginDataLeader(std::uint64_t, std::int32_t, std::int32_t) override { return E_NOTIMPL; }
  HRESULT EndDataLeader() override { return E_NOTIMPL; }
  HRESULT BeginDataEntry(std::int32_t, const char*, std::int32_t) override { return E_NOTIMPL; }
  HRESULT EndDataEntry(const char*) override { return E_NOTIMPL; }
  HRESULT BeginAggregation(const char*, const char*, const char*, std::int32_t) override {
    return E_NOTIMPL;
  }
  HRESULT EndAggregation(const char*, std::uint8_t) override { return E_NOTIMPL; }
  HRESULT BeginStreamingCriteria() override { return E_NOTIMPL; }
  HRESULT EndStreamingCriteria() override { return E_NOTIMPL; }
  HRESULT BeginSortColumn(const char*, const char*) override { return E_NOTIMPL; }
  HRESULT EndSortColumn() override { return E_NOTIMPL; }
  HRESULT BeginGroupColumn(const char*, const char*) override { return E_NOTIMPL; }
  HRESULT EndGroupColumn() override { return E_NOTIMPL; }
  HRESULT BeginFilterColumn(const char*, const char*) override { return E_NOTIMPL; }
  HRESULT EndFilterColumn() override { return E_NOTIMPL; }

 protected:
  ~ListViewWriterShell() = default;
};

struct FlatViewWriterShell : IFlatViewWriter {
  HRESULT ListEnter(std::int32_t, std::int32_t, std::int32_t) override { return E_NOTIMPL; }
  HRESULT ListLeave() override { return E_NOTIMPL; }
  HRESULT ViewEnter(std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                    const JuxLib::CJuxValueArray*) override {
    return E_NOTIMPL;
  }
  HRESULT ViewLeave(std::uint8_t) override { return E_NOTIMPL; }
  HRESULT BeginGridRow() override { return E_NOTIMPL; }
  HRESULT EndGridRow(std::uint64_t, std::uint64_t, std::uint64_t) override { return E_NOTIMPL; }
  HRESULT BeginGridEntry(const char*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                         const char*, const char*, const char*, const char*) override {
    return E_NOTIMPL;
  }
  HRESULT EndGridEntry(std::uint64_t, std::uint64_t, std::uint64_t) override { return E_NOTIMPL; }
  HRESULT WriteViewEntryHead(const char*, std::int32_t, std::int32_t) override { return E_NOTIMPL; }
  HRESULT WriteViewEntryData(std::int32_t, std::int32_t, const char*, const char*, std::int32_t,
                             const char*) override {
    return E_NOTIMPL;
  }
  HRESULT EndViewEntry(std::uint64_t, std::uint64_t, std::uint64_t) override { return E_NOTIMPL; }
  HRESULT WriteFloatEntry(std::int32_t, std::int32_t, std::int32_t, std::int32_t, const char*,
                          const char*, const char*, const char*, const char*, std::int32_t,
                          const JuxLib::CJuxValueArray*) override {
    return E_NOTIMPL;
  }
  HRESULT WriteFlatInfo(const char*, const char*, const char*, const char*, std::int32_t,
                        const char*, std::int32_t) override {
    return E_NOTIMPL;
  }
  HRESULT WriteFlatHelp(const char*, const char*) override { return E_NOTIMPL; }
  HRESULT EndElement() override { return E_NOTIMPL; }
  HRESULT BeginValue(const char*, const char*) override { return E_NOTIMPL; }
  HRESULT EndValue(const char*, std::uint8_t) override { return E_NOTIMPL; }
  HRESULT BeginViewSection(const char*) override { return E_NOTIMPL; }
  HRESULT EndViewSection() override { return E_NOTIMPL; }

 protected:
  ~FlatViewWriterShell() = default;
};

struct ListWriterShell : IListWriter {
  HRESULT ListEnter() override { return E_NOTIMPL; }
  HRESULT ListLeave() override { return E_NOTIMPL; }
  HRESULT ValueEnter() override { return E_NOTIMPL; }
  HRESULT ValueLeave() override { return E_NOTIMPL; }

 protected:
  ~ListWriterShell() = default;
};

struct InplaceWriterShell : IInplaceWriter {
  HRESULT BeginInplace() override { return E_NOTIMPL; }
  HRESULT EndInplace(const char*, const JuxLib::CJuxValueArray*, std::uint8_t,
                     std::uint8_t) override {
    return E_NOTIMPL;
  }
  HRESULT WriteInplaceMenu(const JuxLib::CJuxDictionary*) override { return E_NOTIMPL; }

 protected:
  ~InplaceWriterShell() = default;
};

struct PortalWriterShell : IPortalWriter {
  HRESULT WritePortal(const char*) override { return E_NOTIMPL; }
  HRESULT EndPortal(const JuxLib::CJuxValue*, std::uint64_t, const char*, const char*) override {
    return E_NOTIMPL;
  }

 protected:
  ~PortalWriterShell() = default;
};

struct TaskWriterShell : ITaskWriter {
  HRESULT WriteTasks(const JuxLib::CJuxValue*, const JuxLib::CJuxValue*, std::uint8_t, std::uint8_t,
                     const JuxLib::CJuxValue*, const JuxLib::CJuxValueArray*) override {
    return E_NOTIMPL;
  }

 protected:
  ~TaskWriterShell() = default;
};

struct StackDashboardWriterShell : IStackDashboardWriter {
  HRESULT WriteStack(const JuxLib::CJuxValue*) override { return E_NOTIMPL; }

 protected:
  ~StackDashboardWriterShell() = default;
};

struct TemplateShell : ITemplate {
  HRESULT GetTemplateLook(JuxLib::CJuxValue*, JuxLib::CJuxValue*) override { return S_FALSE; }
  HRESULT SetTemplateName(const char*) override { return E_NOTIMPL; }

 protected:
  ~TemplateShell() = default;
};

struct ServiceProviderShell : IServiceProvider {
  HRESULT QueryService(REFGUID, REFIID, void** ppv) override {
    if (ppv != nullptr) *ppv = nullptr;
    return E_NOTIMPL;
  }

 protected:
  ~ServiceProviderShell() = default;
};
